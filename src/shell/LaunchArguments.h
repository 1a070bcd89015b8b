#pragma once
// The game's command line, and the first line of a recording, which names the game a replay sets
// up again. Both come from outside the game: every value is checked, nothing throws.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "src/shell/AppDelegate.h"

struct LaunchArguments {
    AppDelegate::Options app;
    bool headless = false;
    bool noDraw = false;  // headless, nothing rasterized
    int frames = 0;
    std::vector<std::pair<int, std::string>> screenshots;
    std::string script;
    std::string record;
    std::string replay;
    std::string commandLine;  // heads the recording, so it says how to replay it

    // "hollowmere [--level N] [--map FILE] ..." (argv[0] first); false on an unknown option or a
    // value out of its range.
    static bool parse(int argc, char** argv, LaunchArguments* out);

    // A recording's text: its first line "# played: hollowmere ARGS" sets the level, map and seed
    // (how it was run is the replayer's choice), the rest is its script. False, with a log line,
    // when the text is no recording or names something else.
    bool useRecording(std::string_view text, std::vector<eng::ScriptEvent>* events);
};
