/*
 * Guides the player through choosing one booster, using a dark overlay with holes, an arrow and a
 * text. It starts by uncovering the booster's button, then moves arrow and hole to the play button
 * and records that it did, which the booster panel reads to stop further choices.
 */
#include "src/session/TutorialBoosters.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {
constexpr float kBob = 20.0f;
constexpr float kBobSeconds = 0.3f;
const Vec2 kArrowAbove(0, 100);
}  // namespace

TutorialBoosters* TutorialBoosters::create(const std::string& boosterName, const std::string& text) {
    return eng::createAutoreleased<TutorialBoosters>(boosterName, text);
}

bool TutorialBoosters::init(const std::string& boosterName, const std::string& text) {
    // The overlay's own hand stays hidden: this tutorial points with the arrow.
    if (!initOverlay("handTutItem.png")) return false;
    boosterName_ = boosterName;
    text_ = text;
    // The arrow is placed through its holder and bobs inside it, so moving it keeps the bob.
    arrow_ = Node::create();
    addChild(arrow_, 10);
    Sprite* picture = Sprite::createWithSpriteFrameName("arrowTutBooster.png");
    // An empty sprite takes the place of a missing frame, so the bobbing below still has a node to
    // run on.
    if (!picture) picture = Sprite::create();
    arrow_->addChild(picture);
    // The two moves cancel out, so the picture returns to its start every 0.6 seconds and does not
    // drift.
    auto* down = EaseQuadraticActionInOut::create(MoveBy::create(kBobSeconds, Vec2(0, -kBob)));
    auto* up = EaseQuadraticActionInOut::create(MoveBy::create(kBobSeconds, Vec2(0, kBob)));
    picture->runAction(RepeatForever::create(Sequence::create(down, up)));
    return true;
}

void TutorialBoosters::show(Vec2 position) {
    if (boosterName_.empty()) return;
    black_->setScale(VisibleRect::getVisibleWidth(), VisibleRect::getVisibleHeight());
    // Positions taken from VisibleRect are in world space and are converted; the button position
    // passed in is already in this node's space.
    black_->setPosition(convertToNodeSpace(VisibleRect::center()));
    fadeIn(0.1f);
    addMaskHole(position, 1.4f, 1.4f);
    arrow_->setPosition(position + kArrowAbove);
    showText(convertToNodeSpace(Vec2(VisibleRect::center().x, VisibleRect::top().y - 100)), text_);
}

void TutorialBoosters::showPlay(Vec2 position) {
    // Before show() has run, the flag stays unset and the booster panel keeps accepting touches.
    if (!isVisible()) return;
    playShown_ = true;
    addMaskHole(position, 5.0f, 1.4f);
    // The arrow glides from the booster to 100 above the target: for a target of (0, -145) it
    // stops at (0, -45).
    arrow_->runAction(MoveTo::create(0.2f, position + kArrowAbove));
}

void TutorialBoosters::hide() { fadeOutAndHide(0.1f); }
