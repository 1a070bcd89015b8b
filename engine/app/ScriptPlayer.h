#pragma once
// Plays a script into a host's input at its frames; the headless and the window host both use it.
#include <vector>

#include "engine/app/ScriptEvent.h"

namespace eng {

class HostInput;

// Every host steps the game by this much game time a frame, so a frame of a recording replays as
// the same step wherever it was played.
inline constexpr float kHostFrameSeconds = 1.0f / 60.0f;

class ScriptPlayer {
public:
    // Replaces the script, sorted by frame (lines of one frame keep their order). Events of frames up
    // to `lastFrameRun` have passed: they are dropped with a log line, never replayed late.
    void setScript(std::vector<ScriptEvent> events, int lastFrameRun = 0);

    // Hands the events of every frame up to `frame` that are still due to `input` (touches and keys
    // are queued for frame `frame`'s input stage) and returns how many screenshots the script asks
    // for after `frame` is drawn. A host calls it once per frame, before the frame runs.
    int playFrame(int frame, HostInput& input);

    bool finished() const { return next_ >= script_.size(); }
    // The frame of the last event; 0 for an empty script.
    int lastFrame() const { return script_.empty() ? 0 : script_.back().frame; }

private:
    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
};

}  // namespace eng
