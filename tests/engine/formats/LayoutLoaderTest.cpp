/*
 * Loads layouts through LayoutLoader and checks the tree of nodes, tracks and nested layouts that
 * comes out. Tests on the LayoutFiles fixture read files by relative name, which needs the search
 * paths set up first; the others pass JSON text directly or write files into a temporary
 * directory. Two outcomes are kept apart throughout: a broken document gives an empty layout,
 * while a bad field, track or nested file costs only that part and the rest survives. Either way a
 * log line is expected, so a LogCapture is made before the load it watches.
 */
#include "engine/formats/LayoutLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// Points the engine's file lookup at the fixtures, so nested names like "layout/inner.csb" resolve.
class LayoutFiles : public ::testing::Test {
protected:
    // The search paths belong to a shared instance, so the old ones are kept for TearDown to put
    // back. The cache is purged after each change of paths, so that a name resolved under one set
    // does not answer for the other.
    void SetUp() override {
        saved_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({hmtest::fixturePath("formats/")});
        FileUtils::getInstance().purgeCachedEntries();
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(saved_);
        FileUtils::getInstance().purgeCachedEntries();
    }
    std::vector<std::string> saved_;
};

// Throws when the node is missing, so the test fails with the node's name instead of reading
// through a null pointer. The reference points into the parent's tree, and the LayoutData that
// owns it has to outlive it.
const LayoutNodeData& child(const LayoutNodeData& parent, const std::string& name) {
    const LayoutNodeData* found = parent.find(name);
    if (!found) throw std::runtime_error("no node " + name);
    return *found;
}

}  // namespace

// Only a ".csb" at the very end is swapped for ".json", and only when something stands before it.
// A bare ".csb" and "x.csb.bak" therefore come back unchanged.
TEST(LayoutLoader, EditorNamesReadTheJsonBesideThem) {
    EXPECT_EQ(LayoutLoader::packagedName("cos/mainUI/layer_endgame.csb"), "cos/mainUI/layer_endgame.json");
    EXPECT_EQ(LayoutLoader::packagedName("cos/a.json"), "cos/a.json");
    EXPECT_EQ(LayoutLoader::packagedName(".csb"), ".csb");
    EXPECT_EQ(LayoutLoader::packagedName("x.csb.bak"), "x.csb.bak");
}

TEST_F(LayoutFiles, ReadsTheNodeTreeWithEveryKindAndItsFields) {
    hmtest::LogCapture log;
    const LayoutData layout = LayoutLoader::loadFile("layout/popup.csb");
    ASSERT_FALSE(layout.empty()) << log.joined();
    // The path kept is the resolved one and already ends in ".json", although the load asked for
    // ".csb".
    EXPECT_EQ(layout.path, hmtest::fixturePath("formats/layout/popup.json"));
    EXPECT_EQ(layout.designSize, Size(720, 1280));
    EXPECT_EQ(layout.timeline.duration, 60);
    EXPECT_FLOAT_EQ(layout.timeline.speed, 0.5f);
    // An assertion, because the next two lines read through this pointer; a range name that is not
    // there gives null.
    ASSERT_NE(layout.timeline.range("close"), nullptr);
    EXPECT_EQ(layout.timeline.range("close")->startFrame, 30);
    EXPECT_EQ(layout.timeline.range("close")->endFrame, 60);
    EXPECT_EQ(layout.timeline.range("nothing"), nullptr);

    const LayoutNodeData& main = child(layout.root, "mainNode");
    EXPECT_EQ(main.kind, LayoutNodeKind::Sprite);
    EXPECT_EQ(main.tag, 1001);
    EXPECT_EQ(main.zOrder, 1);
    EXPECT_EQ(main.position, Vec2(360, 640));
    EXPECT_EQ(main.anchor, Vec2(0.5f, 0.5f));  // a sprite's default
    EXPECT_EQ(main.size, Size(600, 800));
    EXPECT_EQ(main.scale, Vec2(1.5f, 1.5f));  // a single number scales both axes
    EXPECT_FLOAT_EQ(main.rotation, 10);
    EXPECT_EQ(main.skew, Vec2(2, 3));
    EXPECT_EQ(main.color, Color3B(255, 128, 0));
    EXPECT_EQ(main.opacity, 200);
    EXPECT_TRUE(main.flipX);
    EXPECT_EQ(main.image.name, "popup_bg.png");
    EXPECT_TRUE(main.image.fromSpriteFrameCache);
    EXPECT_TRUE(main.hasCustomProperty);
    EXPECT_EQ(main.customProperty, "eatPet1");
    EXPECT_EQ(layout.root.anchor, Vec2(0, 0));  // a plain node's default
    EXPECT_FALSE(layout.root.hasCustomProperty);

    const LayoutNodeData& close = child(main, "btnClose");
    EXPECT_EQ(close.kind, LayoutNodeKind::Button);
    EXPECT_TRUE(close.touchEnabled);
    EXPECT_TRUE(close.zoomOnPress);
    EXPECT_EQ(close.pressed.name, "btn_close_on.png");
    EXPECT_FALSE(close.disabled.fromSpriteFrameCache);
    EXPECT_EQ(close.disabled.name, "res/btn_off.png");
    EXPECT_EQ(close.text, "Close");
    EXPECT_EQ(close.font, "fonts/body28.fnt");
    EXPECT_FLOAT_EQ(close.fontSize, 28);
    EXPECT_EQ(close.textColor, Color3B(0x10, 0x20, 0x30));
    EXPECT_TRUE(close.scale9);
    EXPECT_FLOAT_EQ(close.insetLeft, 10);
    EXPECT_FLOAT_EQ(close.insetBottom, 16);

    const LayoutNodeData& title = child(main, "lbTitle");
    EXPECT_EQ(title.hAlign, LayoutHAlign::Center);
    EXPECT_EQ(title.vAlign, LayoutVAlign::Bottom);
    EXPECT_EQ(title.anchor, Vec2(0, 1));
    EXPECT_EQ(child(main, "lbScore").kind, LayoutNodeKind::BitmapText);

    const LayoutNodeData& bar = child(main, "barPower");
    EXPECT_FLOAT_EQ(bar.percent, 40);
    EXPECT_EQ(bar.barDirection, LayoutBarDirection::RightToLeft);

    const LayoutNodeData& list = child(main, "mylish");
    EXPECT_EQ(list.direction, LayoutDirection::Horizontal);
    EXPECT_EQ(list.innerSize, Size(1200, 300));
    EXPECT_FLOAT_EQ(list.itemMargin, 12);
    EXPECT_EQ(list.gravity, LayoutGravity::CenterVertical);
    EXPECT_TRUE(list.bounce);
    EXPECT_TRUE(list.clip);
    EXPECT_TRUE(list.hasBackgroundColor);
    EXPECT_EQ(list.backgroundOpacity, 128);
    EXPECT_EQ(list.anchor, Vec2(0, 0));
    ASSERT_EQ(list.children.size(), 1u);
    EXPECT_EQ(list.children[0].kind, LayoutNodeKind::Panel);
    EXPECT_EQ(child(main, "scrollView").direction, LayoutDirection::Both);

    const LayoutNodeData& box = child(main, "chkMusic");
    EXPECT_TRUE(box.selected);
    EXPECT_EQ(box.cross.name, "cross.png");
    EXPECT_EQ(box.crossDisabled.name, "cross_off.png");

    const LayoutNodeData& image = child(main, "imgItem");
    EXPECT_FALSE(image.visible);
    EXPECT_FALSE(image.enabled);
    EXPECT_EQ(child(main, "sparks").file, "res/particle/spark.plist");
    const LayoutNodeData& hero = child(main, "hero");
    EXPECT_EQ(hero.armature, "hero");
    EXPECT_EQ(hero.movement, "walk");
    EXPECT_FLOAT_EQ(hero.speedScale, 0.5f);

    // An unknown kind is logged and read as a plain node, keeping what it shares with every node.
    const LayoutNodeData& mystery = child(main, "mystery");
    EXPECT_EQ(mystery.kind, LayoutNodeKind::Node);
    EXPECT_EQ(mystery.kindName, "Hologram");
    EXPECT_EQ(mystery.position, Vec2(1, 2));
    // Exactly one line for the whole file: the unknown kind is the only thing in it the loader may
    // complain about.
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("unknown kind \"Hologram\""));

    // Tracks: keyframes come out in frame order whatever the file's order.
    ASSERT_EQ(main.tracks.size(), 3u);
    EXPECT_EQ(main.tracks[0].property, LayoutTrackProperty::Scale);
    EXPECT_EQ(main.tracks[0].keyframes[0].vec, Vec2(0.2f, 0.2f));
    EXPECT_EQ(main.tracks[0].keyframes[0].ease, LayoutEase::BackOut);
    const LayoutTrackData& opacity = main.tracks[1];
    ASSERT_EQ(opacity.keyframes.size(), 2u);
    EXPECT_EQ(opacity.keyframes[0].frame, 0);
    EXPECT_EQ(opacity.keyframes[0].ease, LayoutEase::QuadIn);
    // The ease comes from the keyframe that starts the stretch. Quad-in squares the progress, so
    // halfway gives 0.5 * 0.5 = 0.25 and the opacity falls by a quarter of 255, to 191.25.
    EXPECT_FLOAT_EQ(sampleTrack(opacity, 30).number, 255 - 255 * 0.25f);
}

TEST_F(LayoutFiles, NestedLayoutsLoadOnceAndMissingOnesAreLogged) {
    hmtest::LogCapture log;
    const LayoutData outer = LayoutLoader::loadFile("layout/outer.json");
    ASSERT_FALSE(outer.empty());
    const LayoutNodeData& first = child(outer.root, "first");
    ASSERT_NE(first.nested, nullptr);
    EXPECT_EQ(first.nested->root.name, "inner");
    EXPECT_EQ(first.nested->timeline.duration, 10);
    EXPECT_EQ(first.nested->root.children[0].image.name, "star.png");
    // Compares the pointers, not the contents: both nodes have to share one loaded layout.
    EXPECT_EQ(child(outer.root, "second").nested, first.nested);  // the same file is read once
    // A nested file that cannot be found leaves a null pointer on its own node, and the outer
    // layout still loads.
    EXPECT_EQ(child(outer.root, "lost").nested, nullptr);
    EXPECT_TRUE(log.contains("layout/missing.json"));
}

TEST_F(LayoutFiles, ALayoutThatNestsItselfIsRefusedWithALogLine) {
    hmtest::LogCapture log;
    const LayoutData a = LayoutLoader::loadFile("layout/cycle-a.csb");
    ASSERT_FALSE(a.empty());
    const LayoutNodeData& toB = child(a.root, "toB");
    ASSERT_NE(toB.nested, nullptr);
    // The chain is a, then b, then a again. The first step into b is fine; the node that would
    // open a second time is kept but gets no nested layout, which ends the recursion.
    EXPECT_EQ(child(toB.nested->root, "toA").nested, nullptr);
    // The load asked for "cycle-a.csb" but the message names the ".json", so the two spellings
    // count as one file.
    EXPECT_TRUE(log.contains("layout/cycle-a.json nests itself"));
}

TEST(LayoutLoader, NestingIsBoundedInDepth) {
    hmtest::TempDir dir;
    // chain0 -> chain1 -> ... -> chain19, each a different file.
    for (int i = 0; i < 20; ++i) {
        // The files are written as ".json" but refer to each other as ".csb", so each link also
        // goes through the name swap. The stream is a temporary, closed at the end of the
        // statement, so its text is on disk before anything is loaded. The last file points at a
        // chain20 that does not exist, but the limit is met long before.
        std::ofstream(dir.file("chain" + std::to_string(i) + ".json"))
            << R"({"version": 1, "root": {"name": "n", "children": [{"kind": "Nested", "file": ")" << dir.file("chain" + std::to_string(i + 1) + ".csb")
            << R"("}]}})";
    }
    hmtest::LogCapture log;
    const LayoutData top = LayoutLoader::loadFile(dir.file("chain0.csb"));
    ASSERT_FALSE(top.empty());
    int depth = 0;
    // Counts the layouts below the top one. The child count is tested first so that children[0] is
    // not read from an empty list, and the walk ends at the node whose nested layout was refused.
    for (const LayoutData* d = &top; d->root.children.size() == 1 && d->root.children[0].nested; d = d->root.children[0].nested.get())
        ++depth;
    EXPECT_EQ(depth, LayoutLoader::kMaxNesting);
    EXPECT_TRUE(log.contains("nest deeper than 8"));
}

TEST(LayoutLoader, MalformedLayoutsGiveEmptyAndALogLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // These faults concern the document as a whole, so no partial layout is returned. A missing
    // version is refused just like an unsupported one. The run of 100000 open brackets has to end
    // as a parse error too, not as a stack overflow from recursing once per bracket.
    const std::vector<Case> cases = {
        {"empty", "", "malformed JSON"},
        {"truncated", R"({"version": 1, "root": {"name": )", "malformed JSON"},
        {"trailing", R"({"version": 1, "root": {}} x)", "malformed JSON"},
        {"array", "[1, 2]", "not an object"},
        {"no version", R"({"root": {}})", "version"},
        {"future version", R"({"version": 2, "root": {}})", "version"},
        {"no root", R"({"version": 1})", "no \"root\""},
        {"root not an object", R"({"version": 1, "root": []})", "no \"root\""},
        {"deep arrays", std::string(100000, '['), "malformed JSON"},
    };
    for (const Case& c : cases) {
        hmtest::LogCapture log;
        EXPECT_TRUE(LayoutLoader::loadString(c.text, "bad.json").empty()) << c.name;
        // The second argument of loadString serves to name the source in the log, as there is no
        // file to point to.
        EXPECT_TRUE(log.contains("bad.json")) << c.name << ": " << log.joined();
        EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.joined();
    }
}

TEST(LayoutLoader, FieldsOfTheWrongTypeAreLoggedAndKeepTheirDefault) {
    hmtest::LogCapture log;
    // Each field has the wrong type or shape: a position of one number, a 0 where a boolean
    // belongs, an image that is a bare string. The opacity is different, since 999 is a number and
    // merely out of range.
    const LayoutData layout = LayoutLoader::loadString(R"({"version": 1, "root": {"name": "r", "children": [
        {"kind": "Sprite", "name": "s", "tag": "seven", "position": [1], "color": "red", "opacity": 999,
         "visible": 0, "image": "x.png", "hAlign": "middle", "children": 5,
         "tracks": [{"property": "wobble", "keyframes": []},
                    {"property": "position", "keyframes": [{"frame": -1, "value": [0, 0]}, {"frame": 2, "value": "far"},
                                                           {"frame": 4, "value": [4, 4]}]}]}]}})",
                                                       "types.json");
    ASSERT_FALSE(layout.empty());
    const LayoutNodeData& s = layout.root.children.at(0);
    EXPECT_EQ(s.tag, -1);
    EXPECT_EQ(s.position, Vec2(0, 0));
    EXPECT_EQ(s.color, Color3B(255, 255, 255));
    EXPECT_EQ(s.opacity, 255);  // clamped into 0..255
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.image.empty());
    EXPECT_EQ(s.hAlign, LayoutHAlign::Left);
    EXPECT_TRUE(s.children.empty());
    // The "wobble" track is dropped whole, while the position track stays with one keyframe of its
    // three. Frame -1 is negative and the value at frame 2 is not a pair, so only frame 4 is left.
    ASSERT_EQ(s.tracks.size(), 1u);
    ASSERT_EQ(s.tracks[0].keyframes.size(), 1u);
    EXPECT_EQ(s.tracks[0].keyframes[0].frame, 4);
    // Each complaint has to name both the node and the key, so that a layout's author can find the
    // spot. Opacity is not in the list because it was clamped, not rejected for its type.
    for (const char* key : {"\"tag\"", "\"position\"", "\"color\"", "\"visible\"", "\"image\"", "\"hAlign\"", "\"children\""})
        EXPECT_TRUE(log.contains(std::string("node \"s\": ") + key)) << key << ": " << log.joined();
    EXPECT_TRUE(log.contains("without a known property"));
    EXPECT_TRUE(log.contains("a bad position keyframe"));
}

// Tracks and keyframes that are not objects: a log line and the rest of the tree, never an assertion.
TEST(LayoutLoader, TracksAndKeyframesThatAreNotObjectsAreSkipped) {
    const char* const kTracks[] = {
        R"([7])",
        R"([{"property":"scale","keyframes":[7]}])",
        R"([null, "x", [], {"property":"scale","keyframes":[true, [1], {"frame":3,"value":2,"ease":7}]}])",
    };
    for (const char* tracks : kTracks) {
        hmtest::LogCapture log;
        // The tracks are spliced in ahead of "children", so finding the child named "kept" shows
        // that reading went on past the bad entries.
        const LayoutData layout = LayoutLoader::loadString(
            std::string(R"({"format":"layout","version":1,"designSize":[720,1280],"root":{"kind":"Node","name":"root","tracks":)") +
                tracks + R"(,"children":[{"name":"kept"}]}})",
            "tracks.json");
        ASSERT_FALSE(layout.empty()) << tracks;
        EXPECT_EQ(layout.root.name, "root");
        ASSERT_EQ(layout.root.children.size(), 1u) << tracks;
        EXPECT_EQ(layout.root.children[0].name, "kept");
        // Either message will do: the first input fails at the track itself, the second inside a
        // track whose property is known.
        EXPECT_TRUE(log.contains("without a known property") || log.contains("a bad scale keyframe")) << log.joined();
    }
}

TEST(LayoutLoader, NodeTreesAreBoundedInDepth) {
    std::string text = R"({"version": 1, "root": )";
    const int depth = 200;
    // Each pass opens one node and its child list, the "{}" becomes the innermost node, and the
    // second loop closes as many levels as the first opened. That makes 200 levels below the root,
    // well over the limit.
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    hmtest::LogCapture log;
    const LayoutData layout = LayoutLoader::loadString(text, "deep.json");
    ASSERT_FALSE(layout.empty());
    int levels = 0;
    // Follows the first child down and counts levels below the root. The layout is cut, not
    // refused: the node at the limit has no children, which ends the walk at 64.
    for (const LayoutNodeData* n = &layout.root; !n->children.empty(); n = &n->children[0]) ++levels;
    EXPECT_EQ(levels, LayoutLoader::kMaxNodeDepth);
    EXPECT_TRUE(log.contains("nest deeper than 64"));
}
