/*
 * Builds and removes a quit prompt on the running scene. Its state lives in the scene as two
 * tagged nodes, the board and the dark layer behind it, and toggle() chooses between open() and
 * close() by looking for the board's tag. Closing removes the board after a short animation but
 * leaves the dark layer in place, faded out, for the next opening to reuse. No goes through
 * toggle() and Yes ends the director.
 */
#include "src/online/ExitDialog.h"

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "src/online/KivAppsLinked.h"
#include "src/support/VisibleRect.h"

namespace {

constexpr float kBoardWidth = 640;
constexpr float kBoardHeightPlain = 370;
constexpr float kBoardHeightWithPromotion = 700;

eng::Label* text(const char* string, eng::Color3B color, float x, float y) {
    eng::Label* label = eng::Label::createWithTTF(string, ExitDialog::kFont, 45);
    label->setColor(color);
    label->setPosition(eng::Vec2(x, y));
    return label;
}

eng::ui::Button* textButton(const char* title, float x, std::function<void()> action) {
    eng::ui::Button* button = eng::ui::Button::create();
    button->setTitleFontName(ExitDialog::kFont);
    button->setTitleFontSize(45);
    button->setTitleColor(eng::Color3B(10, 10, 10));
    button->setTitleText(title);
    // Both buttons get the same 200 by 80 area instead of one that follows the length of the
    // title.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(eng::Size(200, 80));
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.2f);
    button->setPosition(eng::Vec2(x, 60));
    button->addClickEventListener([action](eng::Ref*) { action(); });
    return button;
}

}  // namespace

bool ExitDialog::isOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kDialogTag);
}

void ExitDialog::toggle() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (scene->getChildByTag(kDialogTag)) {
        close(scene);
    } else {
        open(scene);
    }
}

void ExitDialog::close(eng::Node* scene) {
    if (eng::Node* dialog = scene->getChildByTag(kDialogTag)) {
        dialog->setTag(-1);  // closing: the next back key opens a new one
        // The removal has to be the last step of the sequence, since the board must exist until it
        // has shrunk to nothing.
        dialog->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 0.0f), eng::RemoveSelf::create()));
    }
    // Only faded, not removed: the layer keeps its tag, so open() finds it and adds no second one.
    if (eng::Node* dark = scene->getChildByTag(kDarkLayerTag)) dark->runAction(eng::FadeTo::create(0.1f, 0));
}

void ExitDialog::open(eng::Node* scene) {
    eng::Node* dark = scene->getChildByTag(kDarkLayerTag);
    if (!dark) {
        // Starts fully transparent so that the fade to 150 begins from nothing; order 99 keeps it
        // just under the board's 100.
        dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
        scene->addChild(dark, 99, kDarkLayerTag);
    }
    dark->runAction(eng::FadeTo::create(0.1f, 150));

    // Fetched before anything is built, because its presence sets the board's height, 700 or 370,
    // and the upper parts are placed by that height. Null means that there is nothing to promote.
    eng::Node* promotion = KivAppsLinked::getInstance()->getMoreInterstitials(1.0f);
    const float height = promotion ? kBoardHeightWithPromotion : kBoardHeightPlain;
    eng::Scale9Sprite* board = eng::Scale9Sprite::create("torvena/9patch.png");
    board->setPreferredSize(eng::Size(kBoardWidth, height));
    board->setPosition(VisibleRect::center());
    board->setScale(0.0f);
    board->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    scene->addChild(board, 100, kDialogTag);

    // Swallows every touch while it is open, so nothing behind it reacts.
    eng::EventListenerTouchOneByOne* swallow = eng::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, board);

    if (promotion) {
        eng::Scale9Sprite* frame = eng::Scale9Sprite::create("torvena/intersBoard.png");
        frame->setPreferredSize(eng::Size(520, 310));
        // With the height of 700 this is y 320, between the question at y 550 and the line above
        // the buttons at y 100.
        frame->setPosition(eng::Vec2(kBoardWidth / 2, height - 380));
        board->addChild(frame);
        promotion->setScaleX(0.775f);
        promotion->setScaleY(0.754f);
        // Keeps the middle of a 520 by 310 picture on the middle of the frame when it is scaled
        // from its lower left corner: x is 260 - 201.5 = 58.5, and 58.5 + 201.5 gives 260 again.
        // The y offset of 38.13 works the same way.
        promotion->setPosition(eng::Vec2(260 - 260 * 0.775f, 155 - 155 * 0.754f));
        frame->addChild(promotion);
    }

    eng::DrawNode* lines = eng::DrawNode::create();
    lines->drawRect(eng::Vec2(19, height - 100), eng::Vec2(kBoardWidth - 19, height - 101), eng::Color4F(0.188f, 0.706f, 0.894f, 1));
    lines->drawLine(eng::Vec2(19, 100), eng::Vec2(kBoardWidth - 19, 100), eng::Color4F(0.8f, 0.8f, 0.8f, 1));
    lines->drawLine(eng::Vec2(kBoardWidth / 2, 19), eng::Vec2(kBoardWidth / 2, 100), eng::Color4F(0.8f, 0.8f, 0.8f, 1));
    board->addChild(lines);

    board->addChild(text("Are you sure ?", eng::Color3B(48, 180, 228), kBoardWidth / 2, height - 60));
    board->addChild(text("Do you want to quit ?", eng::Color3B(10, 10, 10), kBoardWidth / 2, height - 150));
    // The buttons sit at x 160 and 480, the middles of the two halves that the vertical line at
    // 320 separates.
    board->addChild(textButton("No", kBoardWidth / 4, [] { ExitDialog::toggle(); }));
    board->addChild(textButton("Yes", kBoardWidth * 3 / 4, [] { eng::Director::getInstance()->end(); }));
}
