/*
 * Turns command-line words into start-up options, and lets a recording replace the ones that
 * decide the game. parse walks the words once and stops at the first it can't accept. useRecording
 * filters the recording's first line down to level, map and seed, runs those through parse again
 * so the same limits apply, and then reads the events. It is called on arguments already parsed,
 * since it looks at replay, headless and frames.
 */
#include "src/shell/LaunchArguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"

// On false, out may already hold the options read before the bad one, so callers should discard
// it. A repeated option overwrites the earlier value, except --screenshot, which adds to a list.
bool LaunchArguments::parse(int argc, char** argv, LaunchArguments* out) {
    out->commandLine = "hollowmere";
    for (int i = 1; i < argc; ++i) out->commandLine += std::string(" ") + argv[i];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next word and moves i past it. When there is none, the option's condition
        // fails and the chain runs down to the final else, so a trailing "--level" is refused like
        // an unknown option.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) return false;
            *v = argv[++i];
            return true;
        };
        // An empty path is refused: std::filesystem::absolute would throw at it.
        auto path = [&](std::string* v) { return value(v) && !v->empty(); };
        std::string v;
        if (arg == "--level" && value(&v)) {
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // *end catches trailing characters, as in "12x". An empty value reads as 0 and an
            // overflowing one as the largest long, so the range check refuses both.
            if (*end || n < 1 || n > 100000) return false;
            out->app.level = int(n);
        } else if (arg == "--seed" && value(&v)) {
            char* end = nullptr;
            // strtol sets errno on overflow but doesn't clear it on success, so an old value would
            // look like a failure. With no range to check, the empty and overflowing cases need
            // their own tests below.
            errno = 0;
            const long seed = std::strtol(v.c_str(), &end, 10);
            if (*end || v.empty() || errno == ERANGE) return false;
            out->app.seed = seed;  // any seed, 0 too: only no --seed at all seeds from the clock
        } else if (arg == "--map" && path(&v)) {
            // Relative to where the command runs, not to the packaged resources.
            out->app.mapFile = std::filesystem::absolute(v).string();
        } else if (arg == "--resources" && path(&v)) {
            out->app.resourcesDir = std::filesystem::absolute(v).string();
        } else if (arg == "--headless") {
            out->headless = true;
        } else if (arg == "--no-draw") {
            // Not drawing implies headless, so --no-draw works on its own.
            out->headless = true;
            out->noDraw = true;
        } else if (arg == "--frames" && value(&v)) {
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 1 || n > 10000000) return false;
            out->frames = int(n);
        } else if (arg == "--screenshot" && value(&v)) {
            // Splits at the first colon, so the file name may contain more: "120:out/a.png" gives
            // frame 120 and "out/a.png". Either side being empty is refused.
            const size_t colon = v.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) return false;
            const std::string number = v.substr(0, colon);
            char* end = nullptr;
            const long frame = std::strtol(number.c_str(), &end, 10);
            if (frame < 1 || frame > 10000000 || *end) return false;
            out->screenshots.emplace_back(int(frame), v.substr(colon + 1));
        } else if (arg == "--script" && value(&v)) {
            out->script = v;
        } else if (arg == "--record" && path(&v)) {
            out->record = std::filesystem::absolute(v).string();
        } else if (arg == "--replay" && path(&v)) {
            // Relative to where the command runs, as the script is.
            out->replay = std::filesystem::absolute(v).string();
        } else {
            return false;
        }
    }
    return true;
}

// Only the options that decide the game are taken (--level, --map, --seed).
bool LaunchArguments::useRecording(std::string_view text, std::vector<eng::ScriptEvent>* events) {
    // Without a newline the whole text counts as the first line.
    const std::string first(text.substr(0, text.find('\n')));
    const std::string head = "# played: hollowmere";
    if (first.compare(0, head.size(), head) != 0) {
        eng::logError("--replay: %s is not a recording (its first line is not \"%s ...\")", replay.c_str(), head.c_str());
        return false;
    }
    std::vector<std::string> words{"hollowmere"};
    std::istringstream rest(first.substr(head.size()));
    for (std::string word; rest >> word;) words.push_back(word);
    std::vector<std::string> kept{"hollowmere"};
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Options that take a value are listed even when they are dropped, so that their value is
        // skipped too and not read as an option. "--level 7 --frames 600 --headless" keeps just
        // "--level 7".
        const bool withValue = word == "--level" || word == "--map" || word == "--seed" || word == "--frames" ||
                               word == "--screenshot" || word == "--script" || word == "--record" ||
                               word == "--replay" || word == "--resources";
        if (word == "--level" || word == "--map" || word == "--seed") {
            if (i + 1 >= words.size()) {
                eng::logError("--replay: the recording names %s without its value", word.c_str());
                return false;
            }
            kept.push_back(word);
            kept.push_back(words[i + 1]);
        } else if (word != "--headless" && word != "--no-draw" && !withValue) {
            eng::logError("--replay: the recording names an unknown option %s", word.c_str());
            return false;
        }
        if (withValue) ++i;
    }
    // These pointers lead into the strings of kept, which must not change until parse is done.
    std::vector<char*> argv;
    for (std::string& word : kept) argv.push_back(word.data());
    // Parsed into a separate object, so a refused recording leaves this one's options untouched.
    LaunchArguments recorded;
    if (!parse(int(argv.size()), argv.data(), &recorded)) {
        eng::logError("--replay: the recording's options do not parse: %s", first.c_str());
        return false;
    }
    // Copied even where the recording names no such option: a seed given beside --replay is then
    // replaced by no seed.
    app.level = recorded.app.level;
    app.seed = recorded.app.seed;
    app.mapFile = recorded.app.mapFile;
    // A replay recorded again says how to replay it in turn.
    commandLine.clear();
    for (const std::string& word : kept) commandLine += (commandLine.empty() ? "" : " ") + word;
    *events = eng::parseScript(std::string(text));
    // A headless replay without a frame count runs 300 frames past its last event: an event at
    // frame 900 gives 1200, and no events give 300.
    if (frames == 0 && headless) {
        int last = 0;
        for (const eng::ScriptEvent& event : *events) last = std::max(last, event.frame);
        frames = last + 300;
    }
    return true;
}
