/*
 * Loads armature files and strings and checks both the resulting data and what was logged. A good
 * file must load without a log line; a bad part is dropped while the rest survives; a file that
 * cannot be used at all gives empty data. The log capture is set up before each load, since the
 * messages are the only sign of what was skipped.
 */
#include "engine/formats/ArmatureLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

TEST(ArmatureLoader, ReadsBonesAndMovements) {
    hmtest::LogCapture log;
    const ArmatureData hero = ArmatureLoader::loadFile(hmtest::fixturePath("formats/armature/hero/hero.ExportJson"));
    ASSERT_FALSE(hero.empty()) << log.joined();
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_EQ(hero.name, "hero");
    ASSERT_EQ(hero.bones.size(), 3u);
    const ArmatureBoneData* wing = hero.bone("wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->parent, "body");
    EXPECT_EQ(wing->zOrder, -1);
    EXPECT_EQ(wing->position, Vec2(-20, 10));
    EXPECT_EQ(wing->scale, Vec2(0.8f, 0.8f));
    EXPECT_FLOAT_EQ(wing->rotation, 15);
    EXPECT_EQ(wing->opacity, 200);
    EXPECT_EQ(wing->display, "hero_wing_0.png");

    const ArmatureMovementData* idle = hero.movement("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->duration, 40);
    EXPECT_FLOAT_EQ(idle->speed, 0.5f);
    EXPECT_TRUE(idle->loop);
    // The sizes are asserted, not just expected, because the lines below index into these lists.
    ASSERT_EQ(idle->bones.size(), 2u);
    EXPECT_EQ(idle->bones[1].bone, "wing");
    ASSERT_EQ(idle->bones[1].tracks.size(), 2u);
    // A track is sampled at a frame number, and the property decides which field of the result
    // counts: frameName, number or vec.
    EXPECT_EQ(sampleTrack(idle->bones[1].tracks[0], 12).frameName, "hero_wing_1.png");
    EXPECT_FLOAT_EQ(sampleTrack(idle->bones[1].tracks[1], 10).number, -15);
    EXPECT_NEAR(sampleTrack(idle->bones[0].tracks[0], 10).vec.y, 2, 1e-4);  // sine in-out midpoint
    const ArmatureMovementData* cheer = hero.movement("cheer");
    ASSERT_NE(cheer, nullptr);
    EXPECT_FALSE(cheer->loop);
    EXPECT_FLOAT_EQ(cheer->speed, 1);
    // An unknown name gives null, so callers have to test the result.
    EXPECT_EQ(hero.movement("dance"), nullptr);
}

// Of five bones three remain: the second "a" and the nameless one go, while "b" stays but loses
// its parent, because "c" is listed after it. Of two movements one remains, as "m" is repeated.
// Inside it "ghost" is dropped, and "b" is kept with no tracks, since "spin" is not a known
// property.
TEST(ArmatureLoader, BadBonesAndTracksAreSkippedWithALogLine) {
    hmtest::LogCapture log;
    const ArmatureData a = ArmatureLoader::loadString(R"({"version": 1, "bones": [
        {"name": "a"}, {"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "a"}, {}],
      "movements": [{"name": "m", "bones": [{"bone": "ghost"}, {"bone": "b", "tracks": [{"property": "spin", "keyframes": []}]}]},
                    {"name": "m"}]})",
                                                      "odd.ExportJson");
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.bones.size(), 3u);
    EXPECT_EQ(a.bone("b")->parent, "");  // a parent must come earlier, so no cycle can form
    EXPECT_EQ(a.bone("c")->parent, "a");
    ASSERT_EQ(a.movements.size(), 1u);
    ASSERT_EQ(a.movements[0].bones.size(), 1u);
    EXPECT_TRUE(a.movements[0].bones[0].tracks.empty());
    EXPECT_TRUE(log.contains("repeated (\"a\")"));
    EXPECT_TRUE(log.contains("not an earlier bone"));
    EXPECT_TRUE(log.contains("unknown bone \"ghost\""));
    EXPECT_TRUE(log.contains("odd.ExportJson: movement \"m\" bone \"b\": a track without a known property"));
    EXPECT_TRUE(log.contains("repeated (\"m\")"));
}

TEST(ArmatureLoader, UnusableFilesGiveEmptyWithALogLine) {
    // In order: no text, a cut-off object, a root that is not an object, no version, an
    // unsupported version, no bones, and a very long malformed text.
    const std::vector<std::string> cases = {"", "{", "[]", R"({"bones": [{"name": "a"}]})",
                                            R"({"version": 9, "bones": [{"name": "a"}]})", R"({"version": 1, "bones": []})",
                                            std::string(50000, '{')};
    for (const std::string& text : cases) {
        hmtest::LogCapture log;
        // Cutting the text to 40 characters keeps a failure of the 50000-character case readable.
        EXPECT_TRUE(ArmatureLoader::loadString(text, "bad.ExportJson").empty()) << text.substr(0, 40);
        EXPECT_TRUE(log.contains("bad.ExportJson")) << text.substr(0, 40);
    }
    hmtest::LogCapture log;
    // A file that cannot be read ends the same way as bad text: empty data and a log line naming
    // the path.
    EXPECT_TRUE(ArmatureLoader::loadFile("/nonexistent/a/a.ExportJson").empty());
    EXPECT_TRUE(log.contains("/nonexistent/a/a.ExportJson"));
}
