#pragma once
// What went into a session (touches, keys, screenshots, each with its frame), kept as script events
// and written in the script text form, so a session played in the window replays headless.
#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"

namespace eng {

class ScriptRecorder {
public:
    // Appends; events arrive in frame order from a host.
    void record(const ScriptEvent& event) { events_.push_back(event); }
    const std::vector<ScriptEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

    // The text form, after `header` (each of its lines written as a comment) when it is not empty.
    std::string text(const std::string& header = "") const;
    // Writes text(header) to the file (its folder is made when missing); logs and returns false when
    // it cannot.
    bool save(const std::string& path, const std::string& header = "") const;

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace eng
