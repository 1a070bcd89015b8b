// The command line and a recording's first line, as the game reads them before it starts.
#include "src/shell/LaunchArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

// Checks both sources of start-up settings: the words of a command line and the text of a
// recording. parseWords builds the argc and argv form for the table of values; it takes the words
// by value because argv points into their buffers, which must stay alive and writable until parse
// returns. The recording tests call useRecording directly, which fills the same LaunchArguments
// and also hands out the script's events. In both, unusable input is answered with false.
bool parseWords(std::vector<std::string> words, LaunchArguments* out) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return LaunchArguments::parse(int(argv.size()), argv.data(), out);
}

}  // namespace

TEST(LaunchArguments, BadValuesAreRefusedNeverThrown) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
    };
    // Besides empty values, the table covers a level below 1, a seed too large for a 64-bit
    // integer, an option with its value left out, a screenshot without the frame number before the
    // colon, and an unknown option. A negative seed is valid.
    const Case cases[] = {
        {{"hollowmere", "--level", "7", "--seed", "-3", "--map", "m.tmx"}, true},
        {{"hollowmere", "--map", ""}, false},  // std::filesystem::absolute("") throws
        {{"hollowmere", "--resources", ""}, false},
        {{"hollowmere", "--record", ""}, false},
        {{"hollowmere", "--level", ""}, false},
        {{"hollowmere", "--level", "0"}, false},
        {{"hollowmere", "--seed", ""}, false},
        {{"hollowmere", "--seed", "99999999999999999999"}, false},
        {{"hollowmere", "--frames"}, false},
        {{"hollowmere", "--screenshot", ":x.png"}, false},
        {{"hollowmere", "--bogus"}, false},
    };
    for (const Case& c : cases) {
        LaunchArguments args;
        bool ok = false;
        EXPECT_NO_THROW(ok = parseWords(c.words, &args)) << c.words.back();
        EXPECT_EQ(ok, c.ok) << c.words.back();
    }
}

// The recorded level 12 replaces the 3 set beforehand. The recorded --headless, --frames and
// --screenshot describe that run alone, so they are left out of commandLine, and the frame count
// is 320 instead of 40.
TEST(LaunchArguments, ARecordingSetsTheGameItWasPlayedInAndItsScript) {
    LaunchArguments args;
    args.headless = true;
    args.app.level = 3;
    std::vector<eng::ScriptEvent> events;
    const std::string text =
        "# played: hollowmere --headless --level 12 --seed 5 --frames 40 --screenshot 9:a.png\n"
        "# replay with the same --level, --map and --seed\n"
        "10 began 100 200\n20 ended 100 200\n";
    ASSERT_TRUE(args.useRecording(text, &events));
    EXPECT_EQ(args.app.level, 12);
    EXPECT_EQ(args.app.seed, 5);
    EXPECT_EQ(args.commandLine, "hollowmere --level 12 --seed 5");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(args.frames, 20 + 300);  // headless without --frames: 300 frames after the last event
}

TEST(LaunchArguments, TextsThatAreNoRecordingAreRefusedWithALogLine) {
    for (const std::string& text : {std::string(""), std::string("10 began 1 2\n"), std::string("# played: hollowmere --level\n"),
                                   std::string("# played: hollowmere --level x\n"),
                                   std::string("# played: hollowmere --window\n")}) {
        // Capture and arguments are new for each text, so a log line found belongs to this
        // refusal, and level 0 shows that nothing was taken over from the text.
        hmtest::LogCapture log;
        LaunchArguments args;
        std::vector<eng::ScriptEvent> events;
        EXPECT_FALSE(args.useRecording(text, &events)) << text;
        EXPECT_FALSE(log.lines().empty()) << text;
        EXPECT_EQ(args.app.level, 0) << text;
    }
}
