/*
 * Plays one item lesson at a time from a queue of entries. show takes the front entry, cuts a hole
 * over the item's button and, for items that are dropped on a cell, another over the target cell,
 * then loops the hand between them and puts up the text. The entry stays in target_ and info_,
 * which the getters read afterwards. Entries and board position have to be set before show.
 */
#include "src/session/TutorialUseItem.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/session/Hud.h"
#include "src/session/HudBoard.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// Units per second: a path of 960 units takes the hand 2 seconds.
constexpr float kHandSpeed = 480.0f;

std::string textOf(const ValueMap& info, const char* key) {
    auto it = info.find(key);
    return it == info.end() ? std::string() : it->second.asString();
}

}  // namespace

TutorialUseItem* TutorialUseItem::create(Hud* hud, HudBoard* board) {
    return eng::createAutoreleased<TutorialUseItem>(hud, board);
}

bool TutorialUseItem::init(Hud* hud, HudBoard* board) {
    if (!initOverlay("handTutItem.png")) return false;
    hud_ = hud;
    board_ = board;
    return true;
}

std::string TutorialUseItem::getItemName() const { return textOf(info_, "name"); }

bool TutorialUseItem::show() {
    // Returns before anything is changed, so a call with no entries left keeps the overlay as it
    // was.
    if (entries_.empty() || !hud_) return false;
    black_->setScale(VisibleRect::getVisibleWidth(), VisibleRect::getVisibleHeight());
    black_->setPosition(convertToNodeSpace(VisibleRect::center()));
    fadeIn(0.1f);

    // Both parts are copied out before the entry is erased, and info_ has to be filled before
    // getItemName below, which reads it.
    target_ = entries_.front().cell;
    info_ = entries_.front().info;
    entries_.erase(entries_.begin());

    const std::string name = getItemName();
    const Vec2 B = hud_->getPositionItem(name);
    // The target cell's centre in the Hud's space. A scaled board (a big level on a small
    // screen) is followed through world space, and the cell's hole takes the board's scale, so
    // the hole sits on the cell instead of beside it.
    const Vec2 cell = board_ ? board_->pointForCoord(target_.col, target_.row, Vec2(0.5f, 0.5f))
                            : Board::pointForCoord(target_.col, target_.row, Vec2(0.5f, 0.5f));
    // Used when there is no board node: the cell is offset by the stored board position at scale
    // 1.
    Vec2 T = cell + boardPosition_;
    float cellScale = 1.0f;
    if (Node* board = board_ ? board_->getBoardNode() : nullptr) {
        T = convertToNodeSpace(board->convertToWorldSpace(cell));
        // Compares how long one unit is in world space for the board and for this overlay. If a
        // board unit measures 0.6 and an overlay unit 0.8, the hole is scaled by 0.75.
        cellScale = board->convertToWorldSpace(Vec2(1, 0)).distance(board->convertToWorldSpace(Vec2(0, 0))) /
                    convertToWorldSpace(Vec2(1, 0)).distance(convertToWorldSpace(Vec2(0, 0)));
    }
    // Drops the holes of the previous entry, which would otherwise stay open beside the new ones.
    clearHoles();
    addMaskHole(B, 1.3f, 1.3f);

    hand_->stopAllActions();
    hand_->setVisible(true);
    // This item gets no target hole: the hand just bobs 20 units up and down above the button.
    if (name == "refresh") {
        hand_->setRotation(0);
        hand_->setPosition(B + Vec2(0, 50));
        auto* up = EaseQuadraticActionInOut::create(MoveBy::create(0.3f, Vec2(0, 20)));
        auto* down = EaseQuadraticActionInOut::create(MoveBy::create(0.3f, Vec2(0, -20)));
        hand_->runAction(RepeatForever::create(Sequence::create(up, down)));
    } else {
        hand_->setRotation(45);
        hand_->setPosition(B);
        // Both ends of the looped path are shifted by the same (30, 30), so the distance from B to
        // T is also the length of the shifted path.
        const float seconds = B.distance(T) / kHandSpeed;
        hand_->runAction(RepeatForever::create(Sequence::create(MoveTo::create(seconds, T + Vec2(30, 30)),
                                                                DelayTime::create(0.3f), Place::create(B + Vec2(30, 30)))));
        addMaskHole(T, cellScale, cellScale);
    }
    const Vec2 textAt = convertToNodeSpace(Vec2(VisibleRect::center().x, VisibleRect::top().y - 300));
    showText(textAt, textOf(info_, "text"));
    return true;
}

void TutorialUseItem::hide() {
    fadeOutAndHide(0.1f);
    // The hand's loop has no end of its own, so it is stopped here and the hand disappears at once
    // while the black fades.
    hand_->stopAllActions();
    hand_->setVisible(false);
}
