/*
 * Feeds a frame-sorted script to a HostInput; setScript() places the cursor after the frames
 * already run, and playFrame() moves it forward, never back.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>

#include "engine/app/HostInput.h"
#include "engine/base/Log.h"

namespace eng {

void ScriptPlayer::setScript(std::vector<ScriptEvent> events, int lastFrameRun) {
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    script_ = std::move(events);
    next_ = 0;
    while (next_ < script_.size() && script_[next_].frame <= lastFrameRun) ++next_;
    if (next_ > 0)
        logWarning("Script: %zu events of frames up to %d have passed; dropped", next_, lastFrameRun);
}

int ScriptPlayer::playFrame(int frame, HostInput& input) {
    int screenshots = 0;
    // Skipped frames lose no events: after frame 3, a call for frame 6 delivers those of 4, 5 and
    // 6.
    for (; next_ < script_.size() && script_[next_].frame <= frame; ++next_) {
        ScriptEvent event = script_[next_];
        event.frame = frame;  // recorded as delivered
        input.play(event);
        if (event.kind == ScriptEvent::Screenshot) ++screenshots;
    }
    return screenshots;
}

}  // namespace eng
