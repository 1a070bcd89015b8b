// Menus: an item is selected on touch began, activated on ended inside, unselected when the touch
// moves off it; disabled items and menus take nothing.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/scene/View.h"
#include "support/Fixtures.h"

using namespace eng;
using Phase = EventTouch::Phase;

namespace {

class MenuTest : public scenetest::SceneTest {
protected:
    // Sends one touch event through the director: the design point is converted to window
    // coordinates, queued, and delivered by running a frame, so its effects can be checked on
    // return. The touch id is 0 each time, which makes Began, Moved and Ended one finger.
    void touch(Phase phase, Vec2 design) {
        director()->queueTouch(phase, 0, director()->getView()->designToWindow(design));
        frames(1);
    }
    // A 40 x 20 item centred at `at` (design units; the menu's origin is the design centre).
    MenuItem* item(Vec2 at, int* activations) {
        // The callback keeps the raw pointer, so the counter must outlive the item; the tests use
        // a local of their own.
        MenuItem* i = MenuItem::create([activations](Ref*) { ++*activations; });
        i->setContentSize(Size(40, 20));
        i->setPosition(at);
        return i;
    }
    // Added to an item's position it gives the design point to touch: an item at (-50, 0) is hit
    // at (310, 640).
    const Vec2 centre{360, 640};
};

}  // namespace

TEST_F(MenuTest, SelectedOnBeganActivatedOnEndedInside) {
    int activations = 0;
    MenuItem* a = item(Vec2::ZERO, &activations);
    Menu* menu = Menu::create(a, nullptr);
    scene->addChild(menu);
    frames(1);
    touch(Phase::Began, centre + Vec2(5, 5));
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), a);
    EXPECT_EQ(activations, 0);
    // Still inside: the item reaches 20 to each side of its centre and 10 up and down.
    touch(Phase::Moved, centre + Vec2(-10, 0));
    EXPECT_TRUE(a->isSelected());
    touch(Phase::Ended, centre + Vec2(-10, 0));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, MovingOffUnselectsAndEndingOutsideActivatesNothing) {
    int activations = 0;
    MenuItem* a = item(Vec2::ZERO, &activations);
    scene->addChild(Menu::create(a, nullptr));
    frames(1);
    touch(Phase::Began, centre);
    // 100 is well past the half width of 20, so the touch has left the item.
    touch(Phase::Moved, centre + Vec2(100, 0));
    EXPECT_FALSE(a->isSelected());
    touch(Phase::Ended, centre + Vec2(100, 0));
    EXPECT_EQ(activations, 0);
    // Coming back onto the item before lifting still counts.
    touch(Phase::Began, centre);
    touch(Phase::Moved, centre + Vec2(100, 0));
    touch(Phase::Moved, centre + Vec2(1, 1));
    EXPECT_TRUE(a->isSelected());
    touch(Phase::Ended, centre + Vec2(1, 1));
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TouchOffEveryItemPassesThroughToListenersBehind) {
    int activations = 0, behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so this listener would take it whenever the menu lets it
    // through. Only Began is counted, which makes one touch count once.
    listener->onTouchBegan = [&](Touch*, Event*) { ++behind; return true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    scene->addChild(Menu::create(item(Vec2::ZERO, &activations), nullptr));
    frames(1);
    touch(Phase::Began, centre + Vec2(200, 200));
    touch(Phase::Ended, centre + Vec2(200, 200));
    EXPECT_EQ(behind, 1);
    touch(Phase::Began, centre);  // on the item: swallowed
    touch(Phase::Ended, centre);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, DisabledItemsAndMenusTakeNoTouch) {
    int first = 0, second = 0;
    MenuItem* a = item(Vec2(-50, 0), &first);
    MenuItem* b = item(Vec2(50, 0), &second);
    Menu* menu = Menu::create(a, b, nullptr);
    scene->addChild(menu);
    frames(1);
    a->setEnabled(false);
    touch(Phase::Began, centre + Vec2(-50, 0));
    touch(Phase::Ended, centre + Vec2(-50, 0));
    EXPECT_EQ(first, 0);
    menu->setEnabled(false);
    touch(Phase::Began, centre + Vec2(50, 0));
    touch(Phase::Ended, centre + Vec2(50, 0));
    EXPECT_EQ(second, 0);
    // Switched on again so that the hidden item is the only reason left for the touch to do
    // nothing.
    menu->setEnabled(true);
    b->setVisible(false);
    touch(Phase::Began, centre + Vec2(50, 0));
    touch(Phase::Ended, centre + Vec2(50, 0));
    EXPECT_EQ(second, 0);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    Menu* menu = nullptr;
    // The menu is captured by reference because it does not exist yet when the item is built; it
    // is assigned two lines on, before a touch can arrive. The callback then removes the menu
    // while that menu is still handling the end of the touch.
    MenuItem* a = MenuItem::create([&](Ref*) { menu->removeFromParent(); });
    a->setContentSize(Size(40, 20));
    menu = Menu::create(a, nullptr);
    scene->addChild(menu);
    frames(1);
    touch(Phase::Began, centre);
    touch(Phase::Ended, centre);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Two more frames run after the removal, so that a leftover use of the detached menu would
    // surface here.
    frames(2);
}

TEST_F(MenuTest, SpriteItemsShowTheirImageForTheirState) {
    const std::string pic = hmtest::fixturePath("nodes/nine_slice.png");
    Sprite* normal = Sprite::create(pic);
    Sprite* selected = Sprite::create(pic);
    Sprite* disabled = Sprite::create(pic);
    MenuItemSprite* s = MenuItemSprite::create(normal, selected, disabled, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    s->selected();
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Back to the normal state first, so that the disabled picture replaces the normal one and not
    // the selected one.
    s->unselected();
    s->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    MenuItemImage* image = MenuItemImage::create(pic, pic);
    EXPECT_EQ(image->getContentSize(), Size(6, 6));
    // With two pictures given there is no third, and the getter answers null, so callers have to
    // check it.
    EXPECT_EQ(image->getDisabledImage(), nullptr);
}

TEST_F(MenuTest, LabelItemsZoomWhilePressedAndGreyWhenDisabled) {
    Label* label = Label::createWithBMFont(hmtest::fixturePath("nodes/label_font.fnt"), "AB");
    int activations = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](Ref*) { ++activations; });
    EXPECT_EQ(item->getContentSize(), Size(6, 4));
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    frames(1);
    touch(Phase::Began, centre);
    // The zoom is animated: the frame of the press and these six are enough for it to reach 1.2.
    frames(6);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    touch(Phase::Ended, centre);
    EXPECT_EQ(activations, 1);
    // Letting go puts the scale back within the frame that delivers the end of the touch, with no
    // animation to wait for.
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    // Enabling brings back the colour the label had before it was greyed, here the white it
    // started with.
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
}

TEST_F(MenuTest, AlignItemsVerticallyCentresTheColumn) {
    int n = 0;
    MenuItem* a = item(Vec2::ZERO, &n);
    MenuItem* b = item(Vec2::ZERO, &n);
    Menu* menu = Menu::create(a, b, nullptr);
    menu->alignItemsVertically(10);
    // Two items 20 high with a gap of 10 make a column of 50, from 25 down to -25. The first item
    // is on top with its centre at 25 - 10 = 15, the second at -15.
    EXPECT_EQ(a->getPosition(), Vec2(0, 15));
    EXPECT_EQ(b->getPosition(), Vec2(0, -15));
    menu->alignItemsHorizontally(0);
    // Side by side without a gap the row is 80 wide, so the centres are at -20 and 20. The y
    // values left by the vertical layout are set back to 0.
    EXPECT_EQ(a->getPosition(), Vec2(-20, 0));
    EXPECT_EQ(b->getPosition(), Vec2(20, 0));
}
