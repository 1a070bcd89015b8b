/*
 * Builds the top bar, keeps the level's counters and decides whether the level is won, lost or
 * still running. Several counters come in pairs: the true value changes at once, while a displayed
 * twin follows, frame by frame in update or when a flying pet lands on its target widget. setupHud
 * must come after init, because it fills the labels found there and creates the widgets that the
 * eat methods look for. Stars and the win test read the displayed score, so both wait for the
 * number on screen.
 */
#include "src/session/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Factory.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/session/HudBoard.h"
#include "src/session/LayerPause.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/HudTargets.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kTopBarLayout = "cos/mainUI/layer_gameplay_topbar.csb";
constexpr float kFlightSpeed = 960.0f;  // points per second of a pet flying to its widget

std::string number(int n) { return std::to_string(n); }

template <typename T>
T* findAs(Node* root, const char* name) {
    // A missing root, a missing node and a node of another type all give null, so the members
    // filled from here are tested before use.
    if (!root) return nullptr;
    T* node = dynamic_cast<T*>(ui::seekNodeByName(root, name));
    if (!node) logError("Hud: layout has no %s \"%s\"", "node of the expected kind", name);
    return node;
}

}  // namespace

bool Hud::timeUpShown = false;

Hud* Hud::create() { return eng::createAutoreleased<Hud>(); }

bool Hud::init() {
    if (!Node::init()) return false;
    Node* bar = ui::LayoutReader::createNode(kTopBarLayout);
    // Starts 220 above its shown place; showHud slides it down to the top edge.
    bar->setPosition(VisibleRect::top() + Vec2(0, 220));
    addChild(bar, 1, kTagTopBar);

    topBar_ = ui::seekNodeByName(bar, "topBar");
    if (!topBar_) {
        logError("Hud: \"%s\" has no \"topBar\"", kTopBarLayout);
        // Falls back to the whole bar, so the lookups below still have a root to search.
        topBar_ = bar;
    }
    if (auto* menu = findAs<ui::Widget>(topBar_, "menuBtn")) {
        menu->setTouchEnabled(true);
        menu->addTouchEventListener([this, menu](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) onPauseTouched(menu);
        });
    }
    scoreLabel_ = findAs<ui::Text>(topBar_, "scoreLabel");
    levelLabel_ = findAs<ui::Text>(topBar_, "levelLabel");
    targetLabel_ = findAs<ui::Text>(topBar_, "targetLabel");
    moveLabel_ = findAs<ui::Text>(topBar_, "moveLabel");
    moveText_ = findAs<Node>(topBar_, "text_move");
    timeText_ = findAs<Node>(topBar_, "text_time");
    missionHolder_ = findAs<Node>(topBar_, "Image_1");
    scoreBar_ = findAs<ui::LoadingBar>(topBar_, "scoreBar");
    powerBar_ = findAs<ui::LoadingBar>(topBar_, "powerBar");
    powerBarOut_ = findAs<Node>(topBar_, "powerBar_out");
    const char* marks[3] = {"star1", "star1_0", "star1_1"};
    const char* stars[3] = {"starOn_1", "starOn_2", "starOn_3"};
    for (int i = 0; i < 3; ++i) {
        starMarks_[i] = findAs<Node>(topBar_, marks[i]);
        starOn_[i] = findAs<Node>(topBar_, stars[i]);
        if (starOn_[i]) starOn_[i]->setVisible(false);
    }

    if (scoreBar_) scoreBar_->setPercent(0);
    if (powerBar_) powerBar_->setPercent(0);
    // Placeholder texts; setupHud replaces the level and target numbers, and the first redraw of
    // moves and score replaces the others.
    if (levelLabel_) levelLabel_->setString("2");
    if (targetLabel_) targetLabel_->setString("200");
    if (moveLabel_) moveLabel_->setString("20");
    if (scoreLabel_) scoreLabel_->setString("0");

    targetLabels_.fill(nullptr);
    targetWidgets_.fill(nullptr);
    counters_ = HudCounters{};
    counters_.coin = SaveLoadData::loadCoin(0);

    scheduleUpdate();
    dragSprite_ = Sprite::create();
    dragSprite_->setPosition(Vec2(200, 200));
    dragSprite_->setVisible(false);
    addChild(dragSprite_, 100);
    return true;
}

void Hud::setupHud(Level* level) {
    // Stored before anything else, because addMission and the update methods below read level_.
    level_ = level;
    if (!level_) {
        logError("Hud::setupHud without a level");
        return;
    }
    loadItemBoard();
    counters_.moveLeft = level->move;
    counters_.timeLeft = level->time;
    counters_.flowerLeft = counters_.flowerShown = level->flower;
    // Slot 0 is a filler, so pet kinds 1 to 5 can be used directly as indexes.
    const int pets[6] = {0, level->eatPet1, level->eatPet2, level->eatPet3, level->eatPet4, level->eatPet5};
    for (int k = 1; k <= 5; ++k) counters_.petLeft[k] = counters_.petShown[k] = pets[k];
    counters_.bombColumnLeft = counters_.bombColumnShown = level->eatBombColumn;
    counters_.bombRowLeft = counters_.bombRowShown = level->eatBombRow;
    counters_.bombSurroundingLeft = counters_.bombSurroundingShown = level->eatBombSurrounding;
    // Must run before the target updates at the end: without a widget and label in their slot they
    // return without drawing.
    addMission();
    // Obstacles the level does not ask to clear count as 0, so they cannot hold up the win in
    // endGame.
    counters_.mudLeft = level->clearMud ? level->countMud() : 0;
    counters_.stumpLeft = level->clearStumps ? level->countStumps() : 0;

    // A level that starts without moves is played against the clock, so the time caption replaces
    // the move caption.
    if (counters_.moveLeft < 1) {
        setTimeLabel();
        updateTimeUI();
    } else {
        setMoveLabel();
        updateMoveUI();
    }
    if (targetLabel_ && level->targetScore < 1) targetLabel_->setVisible(false);
    setStarPosion();
    if (levelLabel_) levelLabel_->setString(number(level->levelNumber));
    if (targetLabel_) targetLabel_->setString(number(level->targetScore));

    updateScoreUI();
    for (int k = 1; k <= 5; ++k) {
        updateTargetUI(HudTargets::petIndex(k), counters_.petShown[k], counters_.petLeft[k]);
    }
    updateFlowertUI(counters_.flowerLeft);
    updateBombColumntUI(counters_.bombColumnLeft);
    updateBombRowtUI(counters_.bombRowLeft);
    updateBombSurroundingtUI(counters_.bombSurroundingLeft);
    updateMudtUI();
    updateStumpstUI();
}

void Hud::addMission() {
    if (!missionHolder_) return;
    float x = 30;
    for (const HudTargets::Kind& kind : HudTargets::kinds()) {
        // Kinds the level lacks leave their slot null and take no space: the widgets present stand
        // at x 30, 105, 180 and so on, whatever kinds were skipped between them.
        if (!HudTargets::exists(kind, *level_)) continue;
        Node* widget = ui::LayoutReader::createNode(kind.layout);
        widget->setPosition(Vec2(x, 30));
        missionHolder_->addChild(widget);
        Node* mission = ui::seekNodeByName(widget, "mission");
        auto* label = dynamic_cast<ui::Text*>(mission ? ui::seekNodeByName(mission, "number_label") : nullptr);
        if (!label) logError("Hud: target widget \"%s\" has no \"mission\"/\"number_label\" text", kind.layout);
        if (label) {
            // The tick must start hidden, because updateTargetUI treats a visible tick as a
            // finished target and stops changing the label.
            if (Node* done = label->getChildByName("complete_sprite")) done->setVisible(false);
        }
        // Stored even when the label is missing: the eat methods test the widget, so the target is
        // still counted although its number cannot be drawn.
        targetWidgets_[kind.index] = widget;
        targetLabels_[kind.index] = label;
        x += 75;
    }
}

void Hud::showHud() {
    if (Node* top = getChildByTag(kTagTopBar)) top->runAction(MoveTo::create(0.2f, VisibleRect::top()));
    if (Node* bottom = getChildByTag(kTagBottomBar)) bottom->runAction(MoveTo::create(0.2f, VisibleRect::bottom()));
    // Picks up a balance that changed while the bars were out; update then rolls the displayed
    // coins towards it.
    counters_.coin = SaveLoadData::loadCoin(0);
    startUpdateTime();
    if (touchListener_) touchListener_->setEnabled(true);
}

Rect Hud::playArea() const {
    const Rect visible = VisibleRect::getVisibleRect();
    // A bar's background box in Hud space, moved to where the bar stands when shown.
    auto shownBox = [this](Node* bar, Vec2 shownAt) {
        Node* bg = bar ? ui::seekNodeByName(bar, "bg") : nullptr;
        if (!bg) return Rect();
        const Size size = bg->getContentSize();
        // The box is measured where the bar is now, perhaps off screen or halfway through a slide,
        // and then moved by what is left of its way. Fresh from init the top bar is 220 too high,
        // so the shift is (0, -220).
        const Vec2 shift = shownAt - bar->getPosition();
        const Vec2 a = convertToNodeSpace(bg->convertToWorldSpace(Vec2(0, 0))) + shift;
        const Vec2 b = convertToNodeSpace(bg->convertToWorldSpace(Vec2(size.width, size.height))) + shift;
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    };
    float top = visible.getMaxY(), bottom = visible.getMinY();
    const Rect topBar = shownBox(getChildByTag(kTagTopBar), VisibleRect::top());
    const Rect bottomBar = shownBox(getChildByTag(kTagBottomBar), VisibleRect::bottom());
    // A bar that is missing or has no "bg" gives an empty box, and the screen edge stays the
    // limit.
    if (topBar.size.height > 0) top = std::min(top, topBar.getMinY());
    if (bottomBar.size.height > 0) bottom = std::max(bottom, bottomBar.getMaxY());
    return Rect(visible.getMinX(), bottom, visible.size.width, std::max(0.0f, top - bottom));
}

void Hud::hideHud() {
    if (Node* top = getChildByTag(kTagTopBar)) top->runAction(MoveTo::create(0.2f, VisibleRect::top() + Vec2(0, 250)));
    if (Node* bottom = getChildByTag(kTagBottomBar)) {
        bottom->runAction(MoveTo::create(0.2f, VisibleRect::bottom() + Vec2(0, -250)));
    }
    // Board input stops at once, not when the 0.2 second slide ends.
    if (touchListener_) touchListener_->setEnabled(false);
    stopUpdateTime();
}

// --- Moves, score, power -------------------------------------------------------------------

void Hud::reduceMove(const int& n) {
    // Also the way out on a timed level, whose move counter starts below 1.
    if (counters_.moveLeft < 1) return;
    counters_.moveLeft = std::max(0, counters_.moveLeft - n);
    updateMoveUI();
}

void Hud::plusMove(const int& n) {
    counters_.moveLeft += n;
    updateMoveUI();
}

void Hud::updateMoveUI() {
    // A timed level shows no move count, so moves added there change the counter but draw nothing.
    if (!level_ || level_->move < 1) return;
    if (moveLabel_) moveLabel_->setString(number(counters_.moveLeft));
    // Tests for exactly 5, so the banner appears whether the count comes down to 5 or is raised to
    // it.
    if (counters_.moveLeft == 5) {
        showBanner("cos/mainUI/layer_gameplay_5move_left.csb", VisibleRect::right(), 130, 0, -1);
    }
}

void Hud::setMoveLabel() {
    if (timeText_) timeText_->setVisible(false);
    if (moveText_) moveText_->setVisible(true);
}

void Hud::setTimeLabel() {
    if (timeText_) timeText_->setVisible(true);
    if (moveText_) moveText_->setVisible(false);
}

void Hud::plusScore(const int& n) {
    counters_.score += n;
    // A level won exactly on its target shows its tick: the win is at or above it too.
    if (level_ && counters_.score >= level_->targetScore && targetLabel_) {
        if (Node* done = targetLabel_->getChildByName("complete_sprite")) done->setVisible(true);
    }
}

void Hud::plusTime(float seconds) {
    counters_.timeLeft += seconds;
    updateTimeUI();
}

void Hud::resetPower() {
    counters_.power = 0;
    counters_.powerShown = 0;
}

void Hud::plusPower(const int& n) {
    const int capacity = level_ ? level_->power : 0;
    // Power beyond the capacity is lost: with a capacity of 50, adding 10 to 45 gives 50. Without
    // a level the capacity is 0 and nothing can build up.
    counters_.power = std::min(capacity, counters_.power + n);
}

void Hud::update(float) {
    if (counters_.scoreShown < counters_.score) {
        // The step is a thirtieth of the remaining gap, at least 5, so the count slows down as it
        // closes in. A gap of 600 moves by 20, the next one of 580 by 19; the min below makes it
        // end exactly on the score.
        const int step = std::max(5, (counters_.score - counters_.scoreShown) / 30);
        counters_.scoreShown = std::min(counters_.score, counters_.scoreShown + step);
        updateScoreUI();
        // Checked here because stars are earned by the displayed score, which has just changed.
        showStar();
    }
    if (counters_.coinShown != counters_.coin) {
        // The step depends on the balance and not on the gap: rolling from 0 to 1000 coins takes
        // steps of 50, about 20 frames. Up to 20 coins it goes one by one.
        const int step = counters_.coin <= 20 ? 1 : std::max(1, counters_.coin / 20);
        // In 64 bits: the stored coins may be tampered up to the int maximum.
        const int64_t shown = counters_.coinShown, coin = counters_.coin;
        // Coins can be spent as well as earned, so the roll works both ways and is clamped at the
        // true balance.
        counters_.coinShown = static_cast<int>(shown < coin ? std::min(coin, shown + step) : std::max(coin, shown - step));
        updateCoinUI();
    }
    if (counters_.powerShown != counters_.power) {
        const int step = std::max(5, (counters_.power - counters_.powerShown) / 30);
        // A rise is gradual, but a drop arrives in one frame: from 80 shown to 30 true the step is
        // 5, and the min of 30 and 85 is 30.
        counters_.powerShown = std::min(counters_.power, counters_.powerShown + step);
        updatePowerUI();
    }
}

void Hud::updateScoreUI() {
    if (scoreLabel_) scoreLabel_->setString(number(counters_.scoreShown));
    if (scoreBar_ && level_) {
        const float s3 = float(level_->star3);
        const float shown = float(counters_.scoreShown);
        // The third star's score fills the bar. Without that threshold the bar is full from the
        // start, matching setStarPosion, which then puts the marks at its end.
        scoreBar_->setPercent(s3 > 0 ? std::min(100.0f, shown / s3 * 100.0f) : 100.0f);
    }
}

void Hud::updatePowerUI() {
    if (!powerBar_ || !level_) return;
    // A capacity of 0 (the first levels) has no meaningful percentage: the bar stays empty.
    const int capacity = level_->power;
    const float shown = float(counters_.powerShown);
    powerBar_->setPercent(capacity > 0 ? std::min(100.0f, shown / float(capacity) * 100.0f) : 0.0f);
}

void Hud::updateCoinUI() {
    if (coinLabel_) coinLabel_->setString(number(counters_.coinShown));
}

void Hud::setStarPosion() {
    if (!scoreBar_ || !level_) return;
    // X is taken as the bar's left end. With star1 at 1000, star3 at 4000 and a bar 200 wide, the
    // first mark stands at X + 50, just where the bar ends when the score shows 1000.
    const float X = scoreBar_->getPositionX();
    const float W = scoreBar_->getContentSize().width;
    const float s3 = float(level_->star3);
    // Thresholds without a third star put every mark at the end of the bar.
    const float q1 = s3 > 0 ? float(level_->star1) / s3 : 1.0f;
    const float q2 = s3 > 0 ? float(level_->star2) / s3 : 1.0f;
    if (starMarks_[0]) starMarks_[0]->setPositionX(X + q1 * W);
    if (starMarks_[1]) starMarks_[1]->setPositionX(X + q2 * W);
    if (starMarks_[2]) starMarks_[2]->setPositionX(X + W);
}

void Hud::showStar() {
    if (!level_) return;
    const int thresholds[3] = {level_->star1, level_->star2, level_->star3};
    for (int i = 0; i < 3; ++i) {
        // starCount keeps a star from being revealed twice. The loop goes on after a hit, so one
        // score step that crosses two thresholds reveals both stars, in order.
        if (counters_.scoreShown >= thresholds[i] && counters_.starCount <= i) {
            counters_.starCount = i + 1;
            revealStar(i);
        }
    }
}

void Hud::revealStar(int index) {
    static const char* sounds[3] = {"sfx/star_1.mp3", "sfx/star_2.mp3", "sfx/star_3.mp3"};
    Sound::getInstance()->PlaySoundEffect(sounds[index]);
    Node* star = starOn_[index];
    if (!star) return;
    // The star takes the place of its mark, so setStarPosion must have placed the marks before the
    // first star is earned.
    if (starMarks_[index]) star->setPosition(starMarks_[index]->getPosition());
    star->setVisible(true);
    // Starts invisible at double size, fades in over half a second and then shrinks to its normal
    // size.
    star->setScale(2.0f);
    star->setOpacity(0);
    star->runAction(Sequence::create(FadeTo::create(0.5f, 255), ScaleTo::create(0.2f, 1.0f)));
}

// --- End of the level ------------------------------------------------------------------------

int Hud::endGame() {
    if (!level_) return 0;
    // Takes the score as an argument so that the same test can run on the displayed score and on
    // the true one. The remaining counters are the true ones in both cases.
    auto targetsMet = [this](int shownScore) {
        if (shownScore < level_->targetScore) return false;
        const HudCounters& c = counters_;
        if (c.flowerLeft > 0 || c.bombColumnLeft > 0 || c.bombRowLeft > 0 || c.bombSurroundingLeft > 0) return false;
        if (counters_.mudLeft > 0 || counters_.stumpLeft > 0) return false;
        for (int k = 1; k <= 5; ++k) {
            if (counters_.petLeft[k] > 0) return false;
        }
        return true;
    };
    if (targetsMet(counters_.scoreShown)) return 1;
    // The displayed score catches up over a few frames: a last move that reaches the target
    // must not end in a loss before the number has caught up.
    if (counters_.scoreShown < counters_.score && targetsMet(counters_.score)) return 0;
    // Both limits must be used up, since a level played by moves may have no time at all. The win
    // is tested first, so targets met with the last move still win.
    if (counters_.timeLeft <= 0 && counters_.moveLeft <= 0) return 2;
    return 0;
}

// --- Targets ---------------------------------------------------------------------------------

float Hud::eatPet(const int& kind, Vec2 from, const float& delay, const int& count) {
    if (kind >= 1 && kind <= 5) {
        // The daily totals are added before the widget test, so these pets count even on a level
        // that does not ask for them.
        if (kind == 2) SaveLoadData::addTotalBreakOrangesDaily(count);
        if (kind == 3) SaveLoadData::addCollectRedDaily(count);
        const int index = HudTargets::petIndex(kind);
        Node* widget = targetWidgets_[index];
        if (!widget) return 0;
        counters_.petLeft[kind] -= count;
        // A target already at 0 drops below it here, is put back to 0 and sends no copy flying.
        if (counters_.petLeft[kind] < 0) {
            counters_.petLeft[kind] = 0;
            return 0;
        }
        // The widget lives inside the mission holder while the flying copy is a child of the Hud,
        // so the goal goes through world space into Hud space.
        const Vec2 to = convertToNodeSpace(widget->getParent()->convertToWorldSpace(widget->getPosition()));
        const float t = animationCollectPetMission(kind, from, to, delay);
        ++flightsInAir_;
        runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this, kind, index] {
            // The true counter went down at launch; the displayed one goes down by one here, when
            // the copy has landed.
            int minusOne = -1;
            updateTargetUI(index, counters_.petShown[kind], minusOne);
            // The last landing carries out the refresh that updateAllPetUI put off, after its own
            // step has been drawn.
            if (--flightsInAir_ == 0 && refreshAfterFlights_) {
                refreshAfterFlights_ = false;
                updateAllPetUI();
            }
        })));
        return t;
    }
    // Flowers and bombs eaten through here have no flight, so the label takes the remaining count
    // at once. That count is never negative, so the displayed twin is left as it is.
    auto clampBomb = [this](int index, int& left, int& shown, int n) {
        if (!targetWidgets_[index]) return;
        left = std::max(0, left - n);
        updateTargetUI(index, shown, left);
    };
    switch (kind) {
        case PetId::kFlower: clampBomb(HudTargets::kFlower, counters_.flowerLeft, counters_.flowerShown, count); break;
        case PetId::kBombRow: clampBomb(HudTargets::kBombRow, counters_.bombRowLeft, counters_.bombRowShown, count); break;
        case PetId::kBombColumn:
            clampBomb(HudTargets::kBombColumn, counters_.bombColumnLeft, counters_.bombColumnShown, count);
            break;
        case PetId::kBombAround:
            clampBomb(HudTargets::kBombSurrounding, counters_.bombSurroundingLeft, counters_.bombSurroundingShown, count);
            break;
        default: break;
    }
    return 0;
}

float Hud::animationCollectPetMission(int kind, Vec2 from, Vec2 to, float delay) {
    RefPtr<Pet> pet(Factory::createPet(kind, -1, -1));
    // The pet is made off the board, at (-1, -1), just to borrow its picture. Without a frame an
    // empty sprite flies instead, and the timing stays the same.
    Sprite* sprite = pet && pet->petFrame() ? Sprite::createWithSpriteFrame(pet->petFrame()) : Sprite::create();
    sprite->setPosition(from);
    sprite->setOpacity(0);
    addChild(sprite, 10);
    // 480 points at 960 a second take half a second.
    const float flight = from.distance(to) / kFlightSpeed;
    sprite->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0, 255), MoveTo::create(flight, to),
                                       FadeTo::create(0, 100), ScaleTo::create(0.1f, 0), ScaleTo::create(0.1f, 2),
                                       ScaleTo::create(0.1f, 0), RemoveSelf::create()));
    // The last 0.3 covers the three scale steps of 0.1 after the arrival. A delay of 0.2 and a
    // flight of 0.5 give 1.0, so the counter changes just as the copy is removed.
    return delay + flight + 0.3f;
}

void Hud::eatFlower(const int& n) {
    SaveLoadData::addCollectFlowerDaily(n);
    if (!targetWidgets_[HudTargets::kFlower]) return;
    counters_.flowerLeft = std::max(0, counters_.flowerLeft - n);
    // A negative argument takes one off the displayed twin, the same step a landing pet makes.
    updateFlowertUI(-1);
}

void Hud::eatMud(const int& n) {
    SaveLoadData::addTotalBreakMudsDaily(n);
    if (!targetWidgets_[HudTargets::kMud]) return;
    // Mud has no displayed twin: the label is drawn straight from this counter, as it is for
    // stumps.
    counters_.mudLeft = std::max(0, counters_.mudLeft - n);
    updateMudtUI();
}

void Hud::eatStump(const int& n) {
    SaveLoadData::addTotalBreakStumpsDaily(n);
    if (!targetWidgets_[HudTargets::kStump]) return;
    counters_.stumpLeft = std::max(0, counters_.stumpLeft - n);
    updateStumpstUI();
}

void Hud::updateTargetUI(int index, int& shown, int n) {
    ui::Text* label = targetLabels_[index];
    if (!targetWidgets_[index] || !label) return;
    // With 3 shown, -1 makes it 2 and draws "2"; from 1 it becomes 0 and falls through to the
    // tick. An argument of 0 or more is drawn as given and does not change the twin.
    if (n < 0) {
        shown -= 1;
        n = shown;
    }
    Node* done = label->getChildByName("complete_sprite");
    // Comes after the subtraction, so the twin keeps counting behind a finished target, while the
    // visible tick keeps the sound from playing again.
    if (done && done->isVisible()) return;
    if (n > 0) {
        label->setString(number(n));
        return;
    }
    Sound::getInstance()->PlaySoundEffect("sfx/sound_target_full.mp3");
    label->setString(" ");
    if (done) done->setVisible(true);
}

void Hud::updateObstacleUI(int index, int left) {
    ui::Text* label = targetLabels_[index];
    if (!targetWidgets_[index] || !label) return;
    // Draws the same two states as updateTargetUI, but without a sound and without a twin to keep.
    if (left > 0) {
        label->setString(number(left));
        return;
    }
    label->setString(" ");
    if (Node* done = label->getChildByName("complete_sprite")) done->setVisible(true);
}

void Hud::updatePet1tUI(const int& n) { updateTargetUI(HudTargets::petIndex(1), counters_.petShown[1], n); }
void Hud::updatePet2tUI(const int& n) { updateTargetUI(HudTargets::petIndex(2), counters_.petShown[2], n); }
void Hud::updatePet3tUI(const int& n) { updateTargetUI(HudTargets::petIndex(3), counters_.petShown[3], n); }
void Hud::updatePet4tUI(const int& n) { updateTargetUI(HudTargets::petIndex(4), counters_.petShown[4], n); }
void Hud::updatePet5tUI(const int& n) { updateTargetUI(HudTargets::petIndex(5), counters_.petShown[5], n); }
void Hud::updateFlowertUI(const int& n) { updateTargetUI(HudTargets::kFlower, counters_.flowerShown, n); }
void Hud::updateBombColumntUI(const int& n) { updateTargetUI(HudTargets::kBombColumn, counters_.bombColumnShown, n); }
void Hud::updateBombRowtUI(const int& n) { updateTargetUI(HudTargets::kBombRow, counters_.bombRowShown, n); }
void Hud::updateBombSurroundingtUI(const int& n) {
    updateTargetUI(HudTargets::kBombSurrounding, counters_.bombSurroundingShown, n);
}
void Hud::updateMudtUI() { updateObstacleUI(HudTargets::kMud, counters_.mudLeft); }
void Hud::updateStumpstUI() { updateObstacleUI(HudTargets::kStump, counters_.stumpLeft); }

void Hud::updateAllPetUI() {
    // A refresh while counted pets are in the air (a power sweep that found none of its colour,
    // right after the chain that filled the bar) would tick a met target before they land.
    if (flightsInAir_ > 0) {
        refreshAfterFlights_ = true;
        return;
    }
    // These counters never fall below 0, so the calls draw them as they are instead of taking one
    // off. Mud and stumps are left out because eating them already redraws their labels.
    updatePet1tUI(counters_.petLeft[1]);
    updatePet2tUI(counters_.petLeft[2]);
    updatePet3tUI(counters_.petLeft[3]);
    updatePet4tUI(counters_.petLeft[4]);
    updatePet5tUI(counters_.petLeft[5]);
    updateFlowertUI(counters_.flowerLeft);
    updateBombRowtUI(counters_.bombRowLeft);
    updateBombColumntUI(counters_.bombColumnLeft);
    updateBombSurroundingtUI(counters_.bombSurroundingLeft);
}

Vec2 Hud::getMovePointInWorld() const {
    if (!moveLabel_ || !moveLabel_->getParent()) return Vec2(0, 0);
    // The label's position is relative to its parent, so the parent does the conversion.
    return moveLabel_->getParent()->convertToWorldSpace(moveLabel_->getPosition());
}

// --- Banners and pause -----------------------------------------------------------------------

void Hud::showBanner(const std::string& file, Vec2 at, int endFrame, int z, int tag) {
    Node* banner = ui::LayoutReader::createNode(file);
    // The caller passes a world point, such as the right edge of the screen, while the banner is a
    // child of the Hud.
    banner->setPosition(convertToNodeSpace(at));
    addChild(banner, z, tag);
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(file);
    banner->runAction(timeline);
    timeline->gotoFrameAndPlay(0, endFrame, false);
    // Frames run at the timeline's speed, 60 a second.
    const float speed = timeline->getTimeSpeed() > 0 ? timeline->getTimeSpeed() : 1.0f;
    // Removes the banner when its animation has played: 130 frames at speed 1 take about 2.2
    // seconds. The fallback speed of 1 above avoids dividing by 0.
    banner->runAction(Sequence::create(DelayTime::create(float(endFrame) / (60.0f * speed)), RemoveSelf::create()));
}

bool Hud::tutorialsVisible() const {
    if (!board_) return false;
    TutorialNode* board = board_->getTutorialNode();
    TutorialUseItem* item = board_->getTutorialUseItem();
    return (board && board->isVisible()) || (item && item->isVisible());
}

void Hud::onPauseTouched(ui::Widget*) {
    // A finished level with no time left refuses to pause, which includes a level played by moves
    // whose clock stands at 0.
    if (endGame() > 0 && counters_.timeLeft <= 0) return;
    if (anyOpen(ScreenNames::kBlockPlayInput)) return;
    if (tutorialsVisible()) return;
    Sound::getInstance()->PlaySoundEffect("sfx/button_click.mp3");
    // Runs before the popup opens, so the clock and the board's touches are already off when it
    // appears.
    hideHud();
    if (LayerPause* pause = LayerPause::create(this, level_, board_ && board_->isMoveMade())) pause->open();
}
