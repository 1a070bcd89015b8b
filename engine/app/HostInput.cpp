/*
 * Forwards touches and keys to the director and, while a recorder is set, notes the same input as
 * script events. Live touches arrive in window pixels and are recorded as design points; play()
 * converts the other way before queueing. Frame numbers go only into the recording, not to the
 * director, so a caller must pass the number of the frame that will consume the input.
 */
#include "engine/app/HostInput.h"

#include "engine/app/ScriptRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace eng {

namespace {

// Live and scripted touches share this id, so the director sees them as one finger.
constexpr int kFinger = 0;

ScriptEvent::Kind kindOf(EventTouch::Phase phase) {
    switch (phase) {
        case EventTouch::Phase::Began: return ScriptEvent::TouchBegan;
        case EventTouch::Phase::Moved: return ScriptEvent::TouchMoved;
        case EventTouch::Phase::Ended: return ScriptEvent::TouchEnded;
        case EventTouch::Phase::Cancelled: break;
    }
    return ScriptEvent::TouchCancelled;
}

// Kinds that are not touches would also become Cancelled; play() calls this for the four touch
// kinds only.
EventTouch::Phase phaseOf(ScriptEvent::Kind kind) {
    switch (kind) {
        case ScriptEvent::TouchBegan: return EventTouch::Phase::Began;
        case ScriptEvent::TouchMoved: return EventTouch::Phase::Moved;
        case ScriptEvent::TouchEnded: return EventTouch::Phase::Ended;
        default: return EventTouch::Phase::Cancelled;
    }
}

}  // namespace

void HostInput::touch(int frame, EventTouch::Phase phase, const Vec2& windowPoint) {
    Director* director = Director::getInstance();
    // Queued before the recorder is tested, so the game gets the same input whether or not it is
    // being recorded.
    director->queueTouch(phase, kFinger, windowPoint);
    if (!recorder_) return;
    View* view = director->getView();
    ScriptEvent event;
    event.frame = frame;
    event.kind = kindOf(phase);
    // The same conversion the director makes, so the replay's finger lands where this one did.
    event.point = view ? view->windowToDesign(windowPoint) : windowPoint;
    recorder_->record(event);
}

void HostInput::key(int frame, EventKeyboard::KeyCode key, bool pressed) {
    Director::getInstance()->queueKey(key, pressed);
    // The text form stores keys by name, and parseLine() refuses a name that yields KEY_NONE, so
    // such an event could not be read back.
    if (!recorder_ || key == EventKeyboard::KeyCode::KEY_NONE) return;
    ScriptEvent event;
    event.frame = frame;
    event.kind = pressed ? ScriptEvent::KeyPressed : ScriptEvent::KeyReleased;
    event.key = static_cast<int>(key);
    recorder_->record(event);
}

void HostInput::screenshot(int frame) {
    if (!recorder_) return;
    ScriptEvent event;
    event.frame = frame;
    event.kind = ScriptEvent::Screenshot;
    recorder_->record(event);
}

void HostInput::play(const ScriptEvent& event) {
    Director* director = Director::getInstance();
    switch (event.kind) {
        case ScriptEvent::TouchBegan:
        case ScriptEvent::TouchMoved:
        case ScriptEvent::TouchEnded:
        case ScriptEvent::TouchCancelled: {
            View* view = director->getView();
            const Vec2 window = view ? view->designToWindow(event.point) : event.point;
            director->queueTouch(phaseOf(event.kind), kFinger, window);
            break;
        }
        case ScriptEvent::KeyPressed:
        case ScriptEvent::KeyReleased:
            director->queueKey(static_cast<EventKeyboard::KeyCode>(event.key), event.kind == ScriptEvent::KeyPressed);
            break;
        case ScriptEvent::Screenshot: break;  // the host takes it after the frame is drawn
    }
    // Screenshot events are recorded too, although nothing was queued for them.
    if (recorder_) recorder_->record(event);
}

}  // namespace eng
