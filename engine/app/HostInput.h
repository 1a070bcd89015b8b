#pragma once
// The one way a host hands touches and keys to the director. Each goes to the next frame's input
// stage and, while a recorder is set, into the recording, so what went in can be replayed.
#include "engine/app/ScriptEvent.h"
#include "engine/base/Geometry.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventTouch.h"

namespace eng {

class ScriptRecorder;

class HostInput {
public:
    // Not owned; nullptr stops recording.
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    ScriptRecorder* recorder() const { return recorder_; }

    // The person's finger at a window pixel (y down), delivered in frame `frame`. One finger.
    void touch(int frame, EventTouch::Phase phase, const Vec2& windowPoint);
    // A key, delivered in frame `frame`. KEY_NONE (a key without a name) is delivered, not recorded.
    void key(int frame, EventKeyboard::KeyCode key, bool pressed);
    // A screenshot taken after frame `frame` was drawn; only recorded.
    void screenshot(int frame);
    // A script event: its design point goes in as a window pixel, so it comes back through the view
    // like a real touch; it is recorded as it stands.
    void play(const ScriptEvent& event);

private:
    ScriptRecorder* recorder_ = nullptr;
};

}  // namespace eng
