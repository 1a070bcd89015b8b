#include "src/session/TutorialNode.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/board/Pet.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {
constexpr float kHandSpeed = 480.0f;  // points per second along the chain
}

TutorialNode* TutorialNode::create() { return eng::createAutoreleased<TutorialNode>(); }

bool TutorialNode::init() {
    if (!initOverlay("handTutItem.png")) return false;
    hand_->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Spread from the bottom-left corner so the dimming covers the screen whatever the board scale.
    black_->setAnchorPoint(Vec2(0, 0));
    return true;
}

void TutorialNode::setTutorial(std::vector<std::vector<BoardCell>> steps, std::vector<std::string> texts) {
    steps_ = std::move(steps);
    texts_ = std::move(texts);
}

bool TutorialNode::show() {
    if (steps_.empty()) {
        setVisible(false);
        return false;
    }
    const float boardScale = getParent() ? getParent()->getScale() : 1.0f;
    black_->setScale(VisibleRect::getVisibleWidth() * (2.1f - boardScale),
                     VisibleRect::getVisibleHeight() * (2.1f - boardScale));
    black_->setPosition(convertToNodeSpace(VisibleRect::leftBottom()));
    fadeIn(0.3f);

    clearHoles();
    current_ = steps_.front();
    steps_.erase(steps_.begin());

    std::vector<FiniteTimeAction*> path;
    Vec2 previous;
    for (size_t i = 0; i < current_.size(); ++i) {
        const Vec2 centre(90.0f * float(current_[i].col) + 45.0f, 90.0f * float(current_[i].row) + 45.0f);
        addBlackHole(centre, 90.0f, 90.0f);
        if (i == 0) {
            path.push_back(Place::create(centre));
            path.push_back(DelayTime::create(0.5f));
        } else {
            path.push_back(MoveTo::create(previous.distance(centre) / kHandSpeed, centre));
        }
        previous = centre;
    }
    hand_->stopActionByTag(kTagHandPath);
    if (!current_.empty()) {
        hand_->setVisible(true);
        path.push_back(DelayTime::create(0.5f));
        Action* loop = RepeatForever::create(Sequence::createWithVector(path));
        loop->setTag(kTagHandPath);
        hand_->runAction(loop);
    } else {
        hand_->setVisible(false);
    }
    std::string text;
    if (!texts_.empty()) {
        text = texts_.front();
        texts_.erase(texts_.begin());
    }
    // A box without cells to link is closed by a tap (or by a drag that starts a chain): say so.
    showText(Vec2(convertToNodeSpace(VisibleRect::bottom()).x, textHeight()), text, current_.empty());
    return true;
}

float TutorialNode::textHeight() const {
    const Rect world = freeArea_.size.height > 0 ? freeArea_ : VisibleRect::getVisibleRect();
    const float areaBottom = convertToNodeSpace(Vec2(0, world.getMinY())).y;
    const float areaTop = convertToNodeSpace(Vec2(0, world.getMaxY())).y;
    const float half = getTextPanelHeight() * 0.5f;
    auto inside = [&](float y) { return std::clamp(y, areaBottom + half, std::max(areaBottom + half, areaTop - half)); };
    if (current_.empty()) return inside(convertToNodeSpace(VisibleRect::center()).y + 200.0f);

    float low = 90.0f * float(current_.front().row), high = low + 90.0f;
    for (const BoardCell& cell : current_) {
        low = std::min(low, 90.0f * float(cell.row));
        high = std::max(high, 90.0f * float(cell.row) + 90.0f);
    }
    // 200 above the top cell's centre when there is room, closer when the room is short.
    constexpr float kLift = 155.0f, kMargin = 8.0f;
    const float above = areaTop - high, below = low - areaBottom;
    if (above >= 2 * (half + kMargin)) return high + std::min(kLift, above * 0.5f);
    if (below >= 2 * (half + kMargin)) return low - std::min(kLift, below * 0.5f);
    // No room on either side: the roomier one, kept off the bars.
    return inside(above >= below ? high + half + kMargin : low - half - kMargin);
}

void TutorialNode::hide() {
    if (!isVisible()) return;
    current_.clear();
    fadeOutAndHide(0.3f);
    hand_->stopActionByTag(kTagHandPath);
    hand_->setVisible(false);
}

bool TutorialNode::checkPetInTut(Pet* pet, const int& index) const {
    if (current_.empty()) return true;
    if (!pet || index < 0 || size_t(index) >= current_.size()) return false;
    // The taught cells in either direction: the hand shows one way, a player may draw the other.
    // A chain never holds a pet twice, so a chain of the step's length that passes this test at
    // every place covers exactly the taught cells.
    const BoardCell at{pet->col, pet->row};
    return at == current_[size_t(index)] || at == current_[current_.size() - 1 - size_t(index)];
}
