/*
 * Dims the screen for a tutorial and leaves holes, with a pointing hand and a text panel on top.
 * The subclass calls initOverlay once, since the other methods use the nodes it builds without
 * checking them. For each step it then empties the stencil, adds holes, places the text and fades
 * in. fadeIn and fadeOutAndHide share closing_ and the black sprite's running action, so either
 * can take over from the other halfway.
 */
#include "src/session/TutorialOverlay.h"

#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"

using namespace eng;

namespace {

constexpr const char* kBlack = "res2/black.png";
constexpr const char* kTextLayout = "cos/mainUI/layer_tutorial_tut.csb";

// Searches in two steps, first "level1" and then "text_1" inside it, so a "text_1" elsewhere in
// the layout is not picked up by mistake. Gives null when a step finds nothing or the node is no
// Text.
ui::Text* textLabel(Node* panel) {
    Node* holder = panel ? ui::seekNodeByName(panel, "level1") : nullptr;
    return dynamic_cast<ui::Text*>(holder ? ui::seekNodeByName(holder, "text_1") : nullptr);
}

Node* panelOf(Node* textPanel) { return textPanel ? ui::seekNodeByName(textPanel, "level1") : nullptr; }

constexpr int kTagCueBreath = 1;

}  // namespace

bool TutorialOverlay::initOverlay(const std::string& handFrame) {
    if (!Node::init()) return false;
    stencil_ = Node::create();
    clip_ = ClippingNode::create(stencil_);
    // Inverted, the clip draws the black sprite where the stencil is empty, so each stencil child
    // becomes a hole.
    clip_->setInverted(true);
    addChild(clip_);
    black_ = Sprite::create(kBlack);
    clip_->addChild(black_, 0, kTagBlack);
    hand_ = Sprite::createWithSpriteFrameName(handFrame);
    // An empty sprite stands in for a missing frame, because later code uses hand_ without a null
    // check.
    if (!hand_) hand_ = Sprite::create();
    hand_->setVisible(false);
    addChild(hand_, 10);
    textPanel_ = ui::LayoutReader::createNode(kTextLayout);
    textPanel_->setVisible(false);
    addChild(textPanel_, 2);
    if (!textLabel(textPanel_)) logError("Tutorial: \"%s\" has no \"level1\"/\"text_1\" text", kTextLayout);
    setVisible(false);
    return true;
}

std::string TutorialOverlay::getTextShown() const {
    ui::Text* label = textLabel(textPanel_);
    return label ? label->getString() : std::string();
}

Node* TutorialOverlay::getCue() const {
    Node* panel = panelOf(textPanel_);
    return panel ? ui::seekNodeByName(panel, "cue") : nullptr;
}

float TutorialOverlay::getTextPanelHeight() const {
    Node* panel = panelOf(textPanel_);
    return panel ? panel->getContentSize().height * panel->getScaleY() : 0.0f;
}

void TutorialOverlay::clearHoles() { stencil_->removeAllChildren(); }

void TutorialOverlay::addBlackHole(Vec2 at, float scaleX, float scaleY) {
    Sprite* hole = Sprite::create(kBlack);
    hole->setPosition(at);
    hole->setScale(scaleX, scaleY);
    stencil_->addChild(hole);
}

void TutorialOverlay::addMaskHole(Vec2 at, float scaleX, float scaleY) {
    Sprite* hole = Sprite::createWithSpriteFrameName("MaskTile.png");
    if (!hole) hole = Sprite::create();
    hole->setPosition(at);
    hole->setScale(scaleX, scaleY);
    stencil_->addChild(hole);
}

void TutorialOverlay::showText(Vec2 at, const std::string& text, bool cue) {
    textPanel_->setPosition(at);
    textPanel_->setVisible(true);
    if (ui::Text* label = textLabel(textPanel_)) label->setString(text);
    if (Node* line = getCue()) {
        // Stops the breathing of an earlier call first, or two loops would both drive the opacity.
        // The stopped one may have left the line half faded, hence the reset to 255.
        line->stopActionByTag(kTagCueBreath);
        line->setVisible(cue);
        line->setOpacity(255);
        if (cue) {
            Action* breath = RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 120), FadeTo::create(0.6f, 255)));
            breath->setTag(kTagCueBreath);
            line->runAction(breath);
        }
    }
}

void TutorialOverlay::fadeIn(float seconds) {
    // Also cancels a fade-out still under way. Its callback would otherwise hide the overlay just
    // shown, and since that callback now never runs, closing_ has to be cleared here.
    black_->stopAllActions();
    closing_ = false;
    setVisible(true);
    black_->setOpacity(0);
    black_->runAction(FadeTo::create(seconds, 200));
}

void TutorialOverlay::fadeOutAndHide(float seconds) {
    // A second close while the first fades (a player tapping on) must not start the fade again:
    // taps quicker than the fade would keep the overlay, and the lock it holds on input, for ever.
    if (closing_) return;
    closing_ = true;
    black_->stopAllActions();
    black_->runAction(Sequence::create(FadeTo::create(seconds, 0), CallFunc::create([this] {
        closing_ = false;
        setVisible(false);
    })));
    // The text goes at once, while the black is still fading.
    textPanel_->setVisible(false);
}
