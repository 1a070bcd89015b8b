#pragma once
// Scripted input for the headless host, as plain data, and its one-event-a-line text form.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// Points are in design units (y up), as the scene sees them; the host turns them into window
// pixels and they come back through the view like a real touch. `key` is an EventKeyboard::KeyCode.
struct ScriptEvent {
    enum Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased, Screenshot };
    int frame = 0;
    Kind kind = TouchBegan;
    Vec2 point;
    int key = 0;
};

// Text form, one event a line, '#' starts a comment:
//   <frame> began|moved|ended|cancelled <x> <y>
//   <frame> press|release <key name>       (names as EventKeyboard::keyName: back, enter, a, f12...)
//   <frame> screenshot
// Bad lines are logged with their number and skipped. Events are returned sorted by frame (stable).
std::vector<ScriptEvent> parseScript(const std::string& text, int* badLines = nullptr);
// Reads a script file; an unreadable file is logged and gives no events.
std::vector<ScriptEvent> loadScriptFile(const std::string& path, int* badLines = nullptr);
// The text form of events (parseScript reads it back).
std::string formatScript(const std::vector<ScriptEvent>& events);

}  // namespace eng
