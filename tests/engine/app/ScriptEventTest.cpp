// The script text form: bad lines are logged and skipped, the form round-trips, files load.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "engine/scene/EventKeyboard.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

namespace {

using namespace eng;

// Three of the lines are good: frames 3, 2 and 8. Seven are bad: a frame that is no number, frame
// 0, a missing coordinate, an unknown action, an unknown key, a coordinate too many, and nan. The
// comment line and the blank line count as neither.
TEST(Script, BadLinesAreLoggedAndSkipped) {
    hmtest::LogCapture capture;
    // Starts at a value no count can have, so the check also shows that the parser wrote to it.
    int bad = -1;
    const auto events = parseScript("# a comment\n"
                                    "\n"
                                    "3 began 1 2   # trailing comment\n"
                                    "2 release back\n"
                                    "x began 1 2\n"
                                    "0 began 1 2\n"
                                    "4 began 1\n"
                                    "4 jump 1 2\n"
                                    "5 release nosuchkey\n"
                                    "6 began 1 2 3\n"
                                    "7 began nan 2\n"
                                    "8 screenshot\n",
                                    &bad);
    EXPECT_EQ(bad, 7);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].frame, 2);  // sorted by frame
    EXPECT_EQ(events[0].kind, ScriptEvent::KeyReleased);
    EXPECT_EQ(events[0].key, static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
    // This is the line with the trailing comment, which must be cut off before the words are
    // counted.
    EXPECT_EQ(events[1].point, Vec2(1, 2));
    EXPECT_EQ(events[2].kind, ScriptEvent::Screenshot);
    // The "x began" line is the fifth only if the comment and the blank line are numbered too.
    EXPECT_TRUE(capture.contains("line 5"));
}

TEST(Script, TextFormRoundTripsAndFilesLoad) {
    // The fractions 12.5 and 13.25 are exact in binary, so the points can be compared for equality
    // after going through text. Two events share frame 9; comparing by index shows that press
    // stays ahead of release.
    const std::vector<ScriptEvent> events = {
        {1, ScriptEvent::TouchBegan, {12.5f, 640}, 0},
        {2, ScriptEvent::TouchMoved, {13.25f, 641}, 0},
        {3, ScriptEvent::TouchCancelled, {13.25f, 641}, 0},
        {9, ScriptEvent::KeyPressed, {}, static_cast<int>(EventKeyboard::KeyCode::KEY_ENTER)},
        {9, ScriptEvent::KeyReleased, {}, static_cast<int>(EventKeyboard::KeyCode::KEY_ENTER)},
        {12, ScriptEvent::Screenshot, {}, 0},
    };
    hmtest::TempDir dir;
    {
        // The inner block closes the stream, and so flushes the text, before the file is loaded.
        std::ofstream file(dir.file("replay.txt"));
        file << formatScript(events);
    }
    int bad = -1;
    const auto back = loadScriptFile(dir.file("replay.txt"), &bad);
    EXPECT_EQ(bad, 0);
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].frame, events[i].frame);
        EXPECT_EQ(back[i].kind, events[i].kind);
        EXPECT_EQ(back[i].point, events[i].point);
        EXPECT_EQ(back[i].key, events[i].key);
    }
    hmtest::LogCapture capture;
    // A missing file gives an empty list and a log line, and the bad-line counter may be left out.
    EXPECT_TRUE(loadScriptFile(dir.file("missing.txt")).empty());
    EXPECT_TRUE(capture.contains("cannot read"));
}

TEST(Script, CommittedReplayFixtureParses) {
    int bad = -1;
    const auto events = loadScriptFile(hmtest::fixturePath("app/tap_and_back.txt"), &bad);
    EXPECT_EQ(bad, 0);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back().kind, ScriptEvent::Screenshot);
}

}  // namespace
