// Node trees built from layouts: kinds, names and placement, custom properties, nesting, and
// broken files that must give a log line and an empty or partial tree.
#include <string>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/WidgetSearch.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Builds node trees from layouts and checks what comes out, node by node. Some layouts are written
// inline and parsed with LayoutLoader::loadString before LayoutReader::createNode turns them into
// nodes; others are loaded by file name in one call. The good layouts cover kinds, properties,
// scroll content, custom properties and nesting. The bad ones check that a fault costs only the
// node it concerns and that the caller still gets a tree it can use without null checks on the
// root. SetUp loads the sprite sheet first, because the inline layouts name their pictures by
// frame.
class LayoutReaderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
    }
};

TEST_F(LayoutReaderTest, BuildsEveryKindWithItsNamesAndProperties) {
    // One node of each tested kind, all under a plain root. The values differ from one another, so
    // that a property read from the wrong field or put on the wrong axis shows up in the checks
    // below.
    const LayoutData data = LayoutLoader::loadString(R"({"version": 1, "root": {"kind": "Node", "name": "root", "children": [
        {"kind": "Sprite", "name": "s", "image": {"frame": "check.png"}, "tag": 7, "z": 3, "position": [10, 20],
         "scale": [2, 3], "rotation": 45, "opacity": 128, "color": "#FF0000", "visible": false},
        {"kind": "ImageView", "name": "img", "image": {"frame": "panel.png"}, "size": [300, 200], "slice": [40, 40, 40, 40]},
        {"kind": "Button", "name": "btn", "image": {"frame": "btn_green.png"}, "pressed": {"frame": "btn_green_pressed.png"},
         "text": "Play", "font": "fonts/body28.fnt", "zoomOnPress": true, "enabled": false},
        {"kind": "Text", "name": "txt", "text": "Hello", "font": "fonts/body28.fnt"},
        {"kind": "BitmapText", "name": "bmp", "text": "123", "font": "fonts/number40.fnt"},
        {"kind": "LoadingBar", "name": "bar", "image": {"frame": "bar_fill_green.png"}, "percent": 40, "barDirection": "rightToLeft"},
        {"kind": "CheckBox", "name": "cb", "image": {"frame": "checkbox_off.png"}, "cross": {"frame": "check.png"}, "selected": true},
        {"kind": "ListView", "name": "list", "size": [200, 300], "direction": "horizontal", "itemMargin": 5,
         "children": [{"kind": "Panel", "name": "item", "size": [50, 50]}, {"kind": "Sprite", "name": "deco"}]},
        {"kind": "Particle", "name": "sparks", "file": "particles/none.plist"}
    ]}})");
    // A JSON slip in the text above would stop the test here instead of as a row of missing
    // children.
    ASSERT_FALSE(data.empty());
    Node* root = LayoutReader::createNode(data);
    ASSERT_EQ(root->getName(), "root");

    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("s"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTag(), 7);
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 3);
    EXPECT_EQ(sprite->getRotation(), 45);
    EXPECT_EQ(sprite->getOpacity(), 128);
    // The layout's #FF0000 is read as red, green, blue in pairs of hex digits: FF is 255, and the
    // other two are 0.
    EXPECT_EQ(sprite->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getContentSize(), Size(60, 60));  // the frame's size

    auto* image = dynamic_cast<ImageView*>(root->getChildByName("img"));
    ASSERT_NE(image, nullptr);
    // Nothing in the layout switches this on by name; giving slice insets is what makes the
    // picture stretch in nine parts. Its size is then the given 300 x 200 and not the picture's.
    EXPECT_TRUE(image->isScale9Enabled());
    EXPECT_EQ(image->getContentSize(), Size(300, 200));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* button = dynamic_cast<Button*>(root->getChildByName("btn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(260, 96));  // no size given: the picture's
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_TRUE(button->isTouchEnabled());  // buttons take touches without being told
    // Enabled and touch enabled are separate flags: "enabled": false clears this one and leaves
    // the touch flag above set.
    EXPECT_FALSE(button->isEnabled());

    auto* text = dynamic_cast<Text*>(root->getChildByName("txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    // The exact width depends on the font file, so the check only asks that the text was measured
    // at all.
    EXPECT_GT(text->getContentSize().width, 0);
    auto* bitmap = dynamic_cast<TextBMFont*>(root->getChildByName("bmp"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getString(), "123");

    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    // rightToLeft becomes RIGHT: the constant names the side the bar starts from, not the side it
    // grows towards.
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    auto* box = dynamic_cast<CheckBox*>(root->getChildByName("cb"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());

    auto* list = dynamic_cast<ListView*>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(list->getItemsMargin(), 5);
    ASSERT_EQ(list->getItems().size(), 1u);  // widgets become items; other nodes go in the content
    EXPECT_EQ(list->getItem(0)->getName(), "item");
    // The lookup goes through the list, although the node sits in the list's content and is not
    // among its items.
    EXPECT_NE(list->getChildByName("deco"), nullptr);

    // Checks only that a node of the right class stands at this place, not that its particle file
    // was loaded.
    EXPECT_NE(dynamic_cast<ParticleSystemQuad*>(root->getChildByName("sparks")), nullptr);
    // The search goes down through the list into its content and must return the very item the
    // list holds, not a copy.
    EXPECT_EQ(seekWidgetByName(root, "item"), list->getItem(0));
}

TEST_F(LayoutReaderTest, TiledMapInsideAScrollViewIsFoundThroughTheView) {
    const LayoutData data = LayoutLoader::loadString(R"({"version": 1, "root": {"kind": "Node", "name": "root", "children": [
        {"kind": "ScrollView", "name": "scrollView", "size": [720, 1280], "innerSize": [720, 3600], "children": [
            {"kind": "TiledMap", "name": "map", "file": "res2/map_page1.tmx", "position": [0, 10]}]},
        {"kind": "TiledMap", "name": "broken", "file": "res2/no_such_map.tmx"}
    ]}})");
    Node* root = LayoutReader::createNode(data);
    auto* view = dynamic_cast<ScrollView*>(root->getChildByName("scrollView"));
    ASSERT_NE(view, nullptr);
    // The map is a child of the view's content; asking the view by name still finds it, so callers
    // need not know about the inner node.
    auto* map = dynamic_cast<TMXTiledMap*>(view->getChildByName("map"));
    ASSERT_NE(map, nullptr);
    // Maps are placed by their lower left corner, unlike the image view in the test above, whose
    // anchor is its centre.
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(map->getPosition(), Vec2(0, 10));
    // The content height has to be the number of rows times the height of a tile, which ties the
    // map's size on screen to its file.
    EXPECT_EQ(map->getMapSize().height * map->getTileSize().height, map->getContentSize().height);
    ASSERT_NE(map->getObjectGroup("button"), nullptr);
    EXPECT_FALSE(map->getObjectGroup("button")->getObject("chart").empty());
    // A map that does not load is an empty map node at its place, never a hole in the tree.
    auto* broken = dynamic_cast<TMXTiledMap*>(root->getChildByName("broken"));
    ASSERT_NE(broken, nullptr);
    // An empty map answers null for a group, so code that reads objects from a map has to check
    // the group first.
    EXPECT_EQ(broken->getObjectGroup("button"), nullptr);
}

TEST_F(LayoutReaderTest, CustomPropertyBecomesTheUserObjectAndSurvivesClones) {
    Node* root = LayoutReader::createNode("custom.csb");
    EXPECT_EQ(CustomProperty::of(root), "petEffect=3");
    // Besides the text helper, the user object itself is read, since code may cast it to
    // CustomProperty directly.
    auto* property = dynamic_cast<CustomProperty*>(root->getUserObject());
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->getCustomProperty(), "petEffect=3");
    // An empty text is still a property; a node without one has no user object.
    ASSERT_NE(root->getChildByName("glow")->getUserObject(), nullptr);
    EXPECT_EQ(CustomProperty::of(root->getChildByName("glow")), "");
    EXPECT_EQ(root->getChildByName("plain")->getUserObject(), nullptr);

    // An unchecked cast, which relies on the layout giving this child a widget kind. clone() is
    // called on Widget, so a Node pointer would not do.
    auto* plain = static_cast<Widget*>(root->getChildByName("plain"));
    plain->setUserObject(CustomProperty::create("on the widget"));
    Widget* copy = plain->clone();
    EXPECT_EQ(CustomProperty::of(copy), "on the widget");
}

TEST_F(LayoutReaderTest, NestedLayoutIsPlacedAndNamedByItsNode) {
    Node* root = LayoutReader::createNode("timeline_outer.csb");
    Node* badge = root->getChildByName("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(40, 40));
    // The star is a direct child of the badge: the nested layout's root takes the place and name
    // of the outer node, with no extra node in between. Its (5, 5) is measured inside the badge,
    // which itself stands at (40, 40).
    Node* star = badge->getChildByName("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getPosition(), Vec2(5, 5));
    EXPECT_NE(seekNodeByName(root, "btnClose"), nullptr);
}

TEST_F(LayoutReaderTest, NestedWidgetRootKeepsItsOwnAnchorSizeAndTouches) {
    // Two nodes nest the same file. The first gives only a place and a scale, the second also a
    // tag and a custom property, so the pair shows which values come from inside and which are
    // overridden.
    const LayoutData data = LayoutLoader::loadString(R"({"version": 1, "root": {"kind": "Node", "children": [
        {"kind": "Nested", "name": "slot", "file": "nested_widget_root.csb", "position": [100, 50], "scale": 2},
        {"kind": "Nested", "name": "tagged", "file": "nested_widget_root.csb", "tag": 3, "customProperty": "outer"}
    ]}})");
    Node* root = LayoutReader::createNode(data);
    auto* slot = dynamic_cast<Layout*>(root->getChildByName("slot"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getPosition(), Vec2(100, 50));
    EXPECT_EQ(slot->getScaleX(), 2);
    EXPECT_EQ(slot->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(slot->getContentSize(), Size(120, 60));
    EXPECT_TRUE(slot->isTouchEnabled());
    // The outer node gives no tag, so the inner root's 9 stays. Below, "tagged" gives 3 and wins;
    // the custom property follows the same rule.
    EXPECT_EQ(slot->getTag(), 9);
    EXPECT_EQ(CustomProperty::of(slot), "inner");
    Node* tagged = root->getChildByName("tagged");
    EXPECT_EQ(tagged->getTag(), 3);
    EXPECT_EQ(CustomProperty::of(tagged), "outer");
}

TEST_F(LayoutReaderTest, UnknownKindIsLoggedAndBuiltAsAPlainNodeWithItsChildren) {
    hmtest::LogCapture log;
    Node* root = LayoutReader::createNode("unknown_kind.csb");
    EXPECT_TRUE(log.contains("Spaceship"));
    Node* ship = root->getChildByName("ship");
    ASSERT_NE(ship, nullptr);
    // Tests for exactly Node. A dynamic_cast would also let a subclass through.
    EXPECT_EQ(typeid(*ship), typeid(Node));
    EXPECT_EQ(ship->getPosition(), Vec2(10, 20));
    EXPECT_NE(dynamic_cast<Text*>(ship->getChildByName("label")), nullptr);
    // A sibling of the unknown node is built as usual, so the unknown kind does not stop the rest
    // of the tree.
    EXPECT_NE(dynamic_cast<Button*>(root->getChildByName("ok")), nullptr);
}

TEST_F(LayoutReaderTest, NestingCycleIsLoggedAndCutWhereItCloses) {
    hmtest::LogCapture log;
    Node* root = LayoutReader::createNode("cycle_a.csb");
    EXPECT_TRUE(log.contains("nests itself"));
    // a -> b -> (a refused): b's content is there, the closing node is empty.
    Node* b = root->getChildByName("toB");
    ASSERT_NE(b, nullptr);
    // b's own content must survive, so the cut falls on the node that would open the first layout
    // again and not on the whole branch.
    EXPECT_NE(b->getChildByName("fromB"), nullptr);
    Node* closing = b->getChildByName("backToA");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->getChildrenCount(), 0u);
}

TEST_F(LayoutReaderTest, MissingOrBrokenFilesGiveAnEmptyNodeAndAnEmptyTimeline) {
    for (const char* name : {"no_such_layout.csb", "truncated.json"}) {
        // Created anew for each name, so that each file has to produce a log line of its own. It
        // is read before createTimeline is called, which means the line must come from createNode.
        hmtest::LogCapture log;
        Node* root = LayoutReader::createNode(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->getChildrenCount(), 0u) << name;
        EXPECT_FALSE(log.lines().empty()) << name;
        ActionTimeline* timeline = LayoutReader::createTimeline(name);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getDuration(), 0);
        root->runAction(timeline);
        // The range runs well past the duration of 0. It is still played through and ends, so code
        // that waits for the timeline to stop is not left hanging.
        timeline->gotoFrameAndPlay(0, 30, false);
        scene->addChild(root);
        frames(31);  // nothing to animate, nothing breaks
        EXPECT_FALSE(timeline->isPlaying());
    }
}

}  // namespace
