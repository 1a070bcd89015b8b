/*
 * Converts between script events and their one-line-each text form. loadScriptFile() reads a whole
 * file and passes it to parseScript(), which strips comments, gives each remaining line to
 * parseLine() and sorts the results by frame. formatScript() goes the other way, in the order
 * given. Both directions use the same table of names, so a new kind needs an entry there to be
 * written and read back.
 */
#include "engine/app/ScriptEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/EventKeyboard.h"

namespace eng {

namespace {

struct KindName {
    ScriptEvent::Kind kind;
    const char* name;
};
// The one table of event names of the text form.
constexpr KindName kKinds[] = {
    {ScriptEvent::TouchBegan, "began"},     {ScriptEvent::TouchMoved, "moved"},
    {ScriptEvent::TouchEnded, "ended"},     {ScriptEvent::TouchCancelled, "cancelled"},
    {ScriptEvent::KeyPressed, "press"},     {ScriptEvent::KeyReleased, "release"},
    {ScriptEvent::Screenshot, "screenshot"},
};

// Relies on the enum order: the touch kinds come first and TouchCancelled is the last of them. A
// kind inserted before it would be taken for a touch.
bool isTouch(ScriptEvent::Kind kind) { return kind <= ScriptEvent::TouchCancelled; }
bool isKey(ScriptEvent::Kind kind) { return kind == ScriptEvent::KeyPressed || kind == ScriptEvent::KeyReleased; }

// Frames beyond this are refused: a script is meant to be replayed, not to run for years.
constexpr long kMaxFrame = 100000000;

// Reads the frame, the kind and then the arguments of that kind: "12 began 100 50.5" gives frame
// 12, TouchBegan, point (100, 50.5). On false, `out` may be partly filled and must not be used.
bool parseLine(const std::string& line, ScriptEvent& out) {
    std::istringstream in(line);
    long frame = 0;
    std::string kindText;
    // The range is checked while the frame is still a long, so the later cast to int cannot
    // overflow.
    if (!(in >> frame >> kindText) || frame < 1 || frame > kMaxFrame) return false;
    const KindName* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const KindName& k) { return kindText == k.name; });
    if (kind == std::end(kKinds)) return false;
    out = ScriptEvent();
    out.frame = static_cast<int>(frame);
    out.kind = kind->kind;
    if (isTouch(out.kind)) {
        double x = 0, y = 0;
        // NaN needs its own test, because comparing it with the limit is false and would let it
        // through.
        if (!(in >> x >> y) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
            return false;
        out.point = Vec2(static_cast<float>(x), static_cast<float>(y));
    } else if (isKey(out.kind)) {
        std::string keyText;
        if (!(in >> keyText)) return false;
        const EventKeyboard::KeyCode key = EventKeyboard::keyFromName(keyText.c_str());
        if (key == EventKeyboard::KeyCode::KEY_NONE) return false;
        out.key = static_cast<int>(key);
    }
    std::string extra;
    // Leftover text makes the line bad: "5 screenshot now" is refused.
    return !(in >> extra);
}

}  // namespace

std::vector<ScriptEvent> parseScript(const std::string& text, int* badLines) {
    std::vector<ScriptEvent> events;
    int bad = 0;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so a logged number matches the line's position in
    // the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        // '\r' counts as blank because the file is read in binary mode, where CRLF line ends keep
        // it.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptEvent event;
        if (parseLine(line, event)) {
            events.push_back(event);
        } else {
            ++bad;
            logWarning("Script: line %d not understood, skipped: %.80s", number, line.c_str());
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    if (badLines) *badLines = bad;
    return events;
}

std::vector<ScriptEvent> loadScriptFile(const std::string& path, int* badLines) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        logError("Script: cannot read %s", path.c_str());
        // An unreadable file reports 0 bad lines, just like an empty script; only the log tells
        // them apart.
        if (badLines) *badLines = 0;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScript(text.str(), badLines);
}

std::string formatScript(const std::vector<ScriptEvent>& events) {
    std::string out;
    char buffer[128];
    for (const ScriptEvent& e : events) {
        const char* name = "screenshot";
        for (const KindName& k : kKinds)
            if (k.kind == e.kind) name = k.name;
        if (isTouch(e.kind)) {
            // Nine significant digits are enough to restore a float exactly.
            std::snprintf(buffer, sizeof buffer, "%d %s %.9g %.9g\n", e.frame, name, e.point.x, e.point.y);
        } else if (isKey(e.kind)) {
            std::snprintf(buffer, sizeof buffer, "%d %s %s\n", e.frame, name,
                          EventKeyboard::keyName(static_cast<EventKeyboard::KeyCode>(e.key)));
        } else {
            std::snprintf(buffer, sizeof buffer, "%d %s\n", e.frame, name);
        }
        out += buffer;
    }
    return out;
}

}  // namespace eng
