// Widget clones: deep, with names, tags and properties, independent of the source, with their own
// touch listener.
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Clones a widget tree and compares it with its source, then changes one side and checks that the
// other stays as it was. Most tests start from makeTemplate, which gives a button values that are
// easy to tell apart and children of several classes, both widgets and plain nodes. The touch
// tests put the buttons on the scene and tap at their positions, since a click has to arrive
// through a real touch. The last test does the same comparison for containers, whose items live in
// an inner node.
class CloneTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
    }

    // The level button template of the map: a button with star pictures and a number.
    Button* makeTemplate() {
        Button* button = Button::create("btn_stage.png", "", "btn_stage_locked.png", TextureResType::PLIST);
        button->setName("button");
        button->setTag(42);
        button->setPosition(Vec2(10, 20));
        button->setScale(1.5f);
        button->setRotation(30);
        button->setOpacity(200);
        button->setColor(Color3B(10, 20, 30));
        button->setPressedActionEnabled(true);
        button->setTitleText("7");
        button->setUserObject(CustomProperty::create("stage"));
        for (const char* star : {"star1", "star2", "star3"}) {
            ImageView* image = ImageView::create("check.png", TextureResType::PLIST);
            image->setName(star);
            image->setVisible(false);
            button->addChild(image, 2);
        }
        Text* label = Text::create("7", "fonts/body28.fnt", 28);
        label->setName("level");
        button->addChild(label, 3);
        Sprite* glow = Sprite::createWithSpriteFrameName("check.png");
        glow->setName("glow");
        button->addChild(glow, -1);
        Node* plain = Node::create();
        plain->setName("plain");
        // A grandchild, so that a copy that stops after the first level is noticed.
        plain->addChild(Sprite::create());
        button->addChild(plain);
        return button;
    }
};

TEST_F(CloneTest, CopyCarriesNamesTagsPropertiesAndEveryChild) {
    Button* source = makeTemplate();
    // clone() is used through a dynamic_cast to check that the copy is a Button and not just some
    // widget.
    Button* copy = dynamic_cast<Button*>(source->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->getName(), "button");
    EXPECT_EQ(copy->getTag(), 42);
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getRotation(), 30);
    EXPECT_EQ(copy->getOpacity(), 200);
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getContentSize(), source->getContentSize());
    EXPECT_TRUE(copy->isPressedActionEnabled());
    EXPECT_EQ(copy->getTitleText(), "7");
    EXPECT_EQ(copy->getNormalTextureName(), "btn_stage.png");
    EXPECT_EQ(copy->getUserObject(), source->getUserObject());  // shared, immutable text
    // Fatal on a mismatch, because the loop below uses the source's count to index the copy's
    // children.
    ASSERT_EQ(copy->getChildrenCount(), source->getChildrenCount());
    for (size_t i = 0; i < source->getChildrenCount(); ++i) {
        Node* a = source->getChildren()[i];
        Node* b = copy->getChildren()[i];
        EXPECT_NE(a, b);
        EXPECT_EQ(a->getName(), b->getName());
        EXPECT_EQ(a->getLocalZOrder(), b->getLocalZOrder());
        // Compares the exact classes at run time, so a Sprite copied as a plain Node fails even
        // though its name and z order match.
        EXPECT_EQ(typeid(*a), typeid(*b));
        EXPECT_EQ(a->isVisible(), b->isVisible());
    }
    EXPECT_EQ(copy->getChildByName("plain")->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<Text*>(copy->getChildByName("level"))->getString(), "7");
}

TEST_F(CloneTest, CopyIsIndependentOfTheSource) {
    Button* source = makeTemplate();
    Button* copy = static_cast<Button*>(source->clone());
    // Each change to the copy touches a different kind of state: a child's visibility, a child's
    // text, the button's own title, its enabled flag and its position. The source is then read for
    // the same five.
    copy->getChildByName("star2")->setVisible(true);
    static_cast<Text*>(copy->getChildByName("level"))->setString("8");
    copy->setTitleText("8");
    copy->setEnabled(false);
    copy->setPosition(Vec2(100, 100));
    EXPECT_FALSE(source->getChildByName("star2")->isVisible());
    EXPECT_EQ(static_cast<Text*>(source->getChildByName("level"))->getString(), "7");
    EXPECT_EQ(source->getTitleText(), "7");
    EXPECT_TRUE(source->isEnabled());
    EXPECT_EQ(source->getPosition(), Vec2(10, 20));
    // Removing the source's children leaves the copy whole.
    source->removeAllChildren();
    EXPECT_EQ(copy->getChildrenCount(), 6u);
}

TEST_F(CloneTest, CopyHasItsOwnTouchListener) {
    Button* source = makeTemplate();
    // Undoes the template's scale of 1.5 and its turn of 30 degrees, so that the taps meet plain
    // upright buttons with centres 300 apart.
    source->setScale(1);
    source->setRotation(0);
    int sourceClicks = 0, copyClicks = 0;
    source->addClickEventListener([&](Ref*) { ++sourceClicks; });
    Button* copy = static_cast<Button*>(source->clone());
    // A clone brings the source's click callback along, as the next test shows. That sourceClicks
    // stays 0 after a tap on the copy proves that this call replaces it instead of adding a second
    // one.
    copy->addClickEventListener([&](Ref*) { ++copyClicks; });
    source->setPosition(Vec2(200, 400));
    copy->setPosition(Vec2(500, 400));
    scene->addChild(source);
    scene->addChild(copy);
    tap(Vec2(500, 400));
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(sourceClicks, 0);
    tap(Vec2(200, 400));
    EXPECT_EQ(sourceClicks, 1);
    source->setTouchEnabled(false);  // switching the source off leaves the copy on
    tap(Vec2(500, 400));
    EXPECT_EQ(copyClicks, 2);
}

TEST_F(CloneTest, CopiedCallbackReportsTheCopyAsSender) {
    Button* source = makeTemplate();
    source->setScale(1);
    source->setRotation(0);
    Ref* sender = nullptr;
    // The listener is set on the source before cloning and never on the copy, and the source stays
    // off the scene. A click can therefore only come from the copy, through the copied callback,
    // and must name the copy.
    source->addClickEventListener([&](Ref* s) { sender = s; });
    Button* copy = static_cast<Button*>(source->clone());
    copy->setPosition(Vec2(360, 640));
    scene->addChild(copy);
    tap(Vec2(360, 640));
    EXPECT_EQ(sender, copy);
}

TEST_F(CloneTest, ContainersCopyTheirContentAndListsTheirItemsInOrder) {
    ListView* list = ListView::create();
    list->setName("list");
    list->setContentSize(Size(200, 300));
    list->setItemsMargin(4);
    for (int i = 0; i < 3; ++i) {
        Layout* item = Layout::create();
        item->setName("item" + std::to_string(i));
        item->setContentSize(Size(100, 50));
        list->pushBackCustomItem(item);
    }
    Node* holder = Node::create();
    holder->setName("holder");
    // Added straight to the content, past the list's item calls: it is a child there but not an
    // item. The copy must keep that difference, with three items and the holder still found by
    // name.
    list->getInnerContainer()->addChild(holder);
    LoadingBar* bar = LoadingBar::create("bar_fill_green.png", TextureResType::PLIST, 35);
    Layout* panel = Layout::create();
    panel->setClippingEnabled(true);
    panel->addChild(list);
    panel->addChild(bar);

    Layout* copy = static_cast<Layout*>(panel->clone());
    EXPECT_TRUE(copy->isClippingEnabled());
    auto* listCopy = dynamic_cast<ListView*>(copy->getChildByName("list"));
    ASSERT_NE(listCopy, nullptr);
    ASSERT_EQ(listCopy->getItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listCopy->getItem(i)->getName(), "item" + std::to_string(i));
        EXPECT_NE(listCopy->getItem(i), list->getItem(i));
        // Compares laid-out positions, which depend on the item sizes, the margin and the order
        // together.
        EXPECT_EQ(listCopy->getItem(i)->getPosition(), list->getItem(i)->getPosition());
    }
    EXPECT_EQ(listCopy->getItemsMargin(), 4);
    EXPECT_NE(listCopy->getChildByName("holder"), nullptr);
    // The copy has an item list of its own, so removing from it leaves all three in the source.
    listCopy->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
    // The bar has no name, so it is found by its place: it was added to the panel last.
    auto* barCopy = dynamic_cast<LoadingBar*>(copy->getChildren().back());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->getPercent(), 35);
}

}  // namespace
