/*
 * Shows the briefing of a level and starts it with the chosen boosters. It is built either from a
 * level number on the map or from a level already loaded in the game, and fromGamePlay_ remembers
 * which, since that decides the z order, how play starts and where back leads. build creates the
 * popup and fills in the goals, open attaches and shows it, and playBtnCallBack checks whether
 * play is allowed before closing and handing over to startLevel.
 */
#include "src/session/MissionInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "src/board/Level.h"
#include "src/economy/StoreItem.h"
#include "src/online/Flurry.h"
#include "src/online/FriendScoreNode.h"
#include "src/online/KivAdsManager.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/SelectBoosters.h"
#include "src/session/TutorialBoosters.h"
#include "src/support/Navigation.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr float kIconStart = 50.0f;
constexpr float kIconStep = 120.0f;
constexpr float kIconY = 30.0f;
const Vec2 kCountOffset(35, -20);
const Vec2 kBodyOffset(0, -50);

}  // namespace

MissionInfo* MissionInfo::createWithLevelMap(const int& level) {
    auto* info = new MissionInfo();
    if (info->initWithLevelMap(level)) {
        info->autorelease();
        return info;
    }
    // A briefing that failed to build was never autoreleased, so it is deleted here.
    delete info;
    return nullptr;
}

MissionInfo* MissionInfo::createWithLevel(Level* level) {
    auto* info = new MissionInfo();
    if (info->initWithLevel(level)) {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

bool MissionInfo::initWithLevelMap(const int& level) {
    fromGamePlay_ = false;
    // On the map no level is loaded yet, so the briefing loads its own to read the goals from.
    level_ = Level::create(level);
    if (!level_) {
        logError("MissionInfo: level %d could not be loaded; no briefing", level);
        return false;
    }
    return build();
}

bool MissionInfo::initWithLevel(Level* level) {
    if (!level) return false;
    fromGamePlay_ = true;
    // In the game the briefing uses the caller's level itself and does not load it a second time.
    level_ = level;
    return build();
}

bool MissionInfo::build() {
    KivAdsManager* ads = KivAdsManager::getInstance();
    ads->hideBanner();
    ads->loadInterstitial();
    Sound::getInstance()->StopMusic();

    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kMissionInfo;
    def.sceneZ = fromGamePlay_ ? kGamePlayZ : kMapZ;
    if (!initPopup(def)) return false;
    getBody()->setPosition(VisibleRect::center() + kBodyOffset);
    playBtn_ = connectButton("playBtn", [this] { playBtnCallBack(); }, false);
    backBtn_ = connectButton("backBtn", [this] { backBtnCallBack(); }, false);
    // The order is the one in which stars light up: a single earned star shows end_StarOn_12, a
    // second adds end_StarOn_11.
    const char* starNames[3] = {"end_StarOn_12", "end_StarOn_11", "end_StarOn_13"};
    for (int i = 0; i < 3; ++i) {
        stars_[i] = find(starNames[i]);
        if (stars_[i]) stars_[i]->setVisible(false);
    }
    loadTextMission();

    boosters_ = SelectBoosters::create();
    if (Node* holder = find("nodeBooster")) holder->addChild(boosters_, 100);
    else logError("MissionInfo: layout has no \"nodeBooster\"");
    // The level is set before loadResource is called, and the same order should be kept when
    // adding steps here.
    boosters_->setLevel(level_.get());
    boosters_->loadResource();

    friendScore_ = FriendScoreNode::createWithLevel(level_ ? level_->levelNumber : 0);
    if (friendScore_) addChild(friendScore_, 1, "friendScore");
    return true;
}

bool MissionInfo::open(eng::Node* scene) {
    if (!(scene ? addToScene(scene) : addToCurrentScene())) return false;
    if (!fromGamePlay_) setTag(kMapTag);
    show();
    getBody()->setPosition(VisibleRect::center() + kBodyOffset);
    return true;
}

// Adds one goal icon with its count and moves x on for the next, so the icons stand at 50, 170,
// 290 and so on. The first count is placed at x 85 and y 10, or at y 30 when raised. Without the
// board nothing is added and x does not move.
void MissionInfo::addTargetIcon(const char* frame, int count, float& x, bool raised) {
    Node* board = find("mission_board");
    auto* templ = dynamic_cast<ui::Text*>(find("missionLabel"));
    if (!board) return;
    Sprite* icon = Sprite::createWithSpriteFrameName(frame);
    // A missing frame is replaced by an empty sprite, so the count still appears in its place.
    if (!icon) icon = Sprite::create();
    icon->setPosition(Vec2(x, kIconY));
    board->addChild(icon);
    icons_.push_back(icon);
    if (templ) {
        // The count is a copy of the score label, which gives it the same look; only its text and
        // position are changed.
        auto* label = dynamic_cast<ui::Text*>(templ->clone());
        label->setString(std::to_string(count));
        // The surrounding bomb's count stands level with its icon, as the layouts always had it.
        label->setPosition(Vec2(x + kCountOffset.x, raised ? kIconY : kIconY + kCountOffset.y));
        board->addChild(label);
        counts_.push_back(label);
    }
    x += kIconStep;
}

void MissionInfo::loadTextMission() {
    Level& level = *level_;
    const int earned = SaveLoadData::loadNumberStar(level.levelNumber, 0);
    for (int i = 0; i < 3; ++i) {
        // With 2 earned stars, indexes 0 and 1 are shown and 2 is hidden.
        if (stars_[i]) stars_[i]->setVisible(i < earned);
    }
    setText("levelLabel", "LEVEL " + std::to_string(level.levelNumber));
    // A target below 1 means there is no score goal, so both the number and its caption disappear.
    if (level.targetScore < 1) {
        setText("missionLabel", "");
        if (Node* caption = find("missionLabel_0_1")) caption->setVisible(false);
    } else {
        setText("missionLabel", std::to_string(level.targetScore));
    }
    setText("missionLabel_0_0", std::to_string(SaveLoadData::loadBestScore(level.levelNumber, 0)));

    float x = kIconStart;
    if (level.clearMud) addTargetIcon("eatMud.png", level.countMud(), x, false);
    if (level.clearStumps) addTargetIcon("eatStumps.png", level.countStumps(), x, false);
    const int pets[5] = {level.eatPet1, level.eatPet2, level.eatPet3, level.eatPet4, level.eatPet5};
    for (int k = 0; k < 5; ++k) {
        // Goals with a count of 0 are skipped without using up a place, so the icons leave no
        // gaps.
        if (pets[k] <= 0) continue;
        // Frame names count from 1 while the array counts from 0, so index 0 uses eatPet1.png.
        const std::string frame = "eatPet" + std::to_string(k + 1) + ".png";
        addTargetIcon(frame.c_str(), pets[k], x, false);
    }
    if (level.eatBombRow > 0) addTargetIcon("eatBombRow.png", level.eatBombRow, x, false);
    if (level.eatBombColumn > 0) addTargetIcon("eatBombColumn.png", level.eatBombColumn, x, false);
    if (level.eatBombSurrounding > 0) addTargetIcon("eatBombSurrounding.png", level.eatBombSurrounding, x, true);
    if (level.flower > 0) addTargetIcon("eatFlower.png", level.flower, x, false);

    char limit[64];
    // The move limit wins when a level has both limits. With neither, the label keeps the text of
    // the layout.
    if (level.move > 0) {
        std::snprintf(limit, sizeof limit, "in %d move, get", level.move);
        setText("missionLabel_0", limit);
    } else if (level.time > 0) {
        std::snprintf(limit, sizeof limit, "in %d Second, get", int(level.time));
        setText("missionLabel_0", limit);
    }
}

void MissionInfo::playBtnCallBack() {
    if (starting_) return;
    TutorialBoosters* tutorial = boosters_ ? boosters_->getTutorial() : nullptr;
    const bool teaching = tutorial && tutorial->isVisible();
    // While the tutorial is visible, play works only once the tutorial reports that play is shown.
    if (teaching && !tutorial->isPlayShown()) return;
    if (isOpen(ScreenNames::kStoreCoin)) return;
    DailyEvents& daily = DailyEvents::getInstance();
    // With no lives left the briefing stays open and the out-of-lives popup is requested, unless
    // lives are unlimited. starting_ is not set yet, so play can be pressed again afterwards.
    if (daily.getCurrentLife() == 0 && daily.getBonusLifeMax() < DailyEvents::kUnlimitedLivesMax) {
        // Also refused while an out-of-lives popup is still on the briefing.
        if (!getChildByName(ScreenNames::kOutOfLive)) {
            PopupRequest request;
            request.opener = this;
            request.level = level_->levelNumber;
            PopupOpeners::open(ScreenNames::kOutOfLive, request);
        }
        return;
    }
    KivAdsManager::getInstance()->hideAppnextMoreGame();
    KivAdsManager::getInstance()->hideBanner();
    Sound* sound = Sound::getInstance();
    sound->PlaySoundEffect(kClickSound);
    sound->setMusicVolume(0.1f);
    sound->PlayMusicF("sfx/background.mp3", true);

    const int levelNumber = level_->levelNumber;
    if (teaching) {
        SaveLoadData::saveTutBoosters(levelNumber, true);
        // The tutorial's booster is free: give back the one the level will spend.
        for (StoreItem* item : boosters_->getChosen()) {
            // With 3 in stock this saves 4, and the one spent by the level brings it back to 3.
            SaveLoadData::saveItemAmount(item->id, SaveLoadData::loadItemAmount(item->id, 0) + 1, false);
        }
    }
    if (boosters_) {
        for (StoreItem* item : boosters_->getChosen()) {
            Flurry::logEvent("SelectBooster", {{"booster", Value(item->id)}, {"level", Value(levelNumber)}});
        }
    }
    // Set after the last refusal, so from here on neither play nor back reacts while the briefing
    // closes.
    starting_ = true;
    if (playBtn_) playBtn_->setEnabled(false);
    if (friendScore_) friendScore_->animationOut();
    hideThen(kStartSeconds, [this] { startLevel(); });
}

// Runs once the closing frames are over and takes one of two routes. In the game the Hud is shown
// and the startLevel_ callback receives the chosen items; from the map a new level is opened
// through Navigation.
void MissionInfo::startLevel() {
    std::vector<StoreItem*> chosen;
    if (boosters_) {
        for (StoreItem* item : boosters_->getChosen()) chosen.push_back(item);
    }
    if (fromGamePlay_) {
        if (hud_) hud_->showHud();
        if (startLevel_) startLevel_(chosen);
        else logError("MissionInfo: no board to start");
        return;
    }
    LevelStart start;
    start.level = level_->levelNumber;
    // The player has just seen the briefing, so the level is opened without another one.
    start.withBriefing = false;
    // Navigation gets the item ids, not the pointers that the in-game callback receives.
    for (StoreItem* item : chosen) start.boosters.push_back(item->id);
    Navigation::get().openLevel(start);
}

void MissionInfo::backBtnCallBack() {
    TutorialBoosters* tutorial = boosters_ ? boosters_->getTutorial() : nullptr;
    // Back is refused while the tutorial is visible, so the player cannot leave in the middle of
    // it.
    if (tutorial && tutorial->isVisible()) return;
    if (isOpen(ScreenNames::kStoreCoin) || starting_ || isClosing()) return;
    if (backBtn_) backBtn_->setEnabled(false);
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    hide();
}

void MissionInfo::hide() {
    // Copied before closing so the callback does not read the popup. A briefing opened in the game
    // returns to the map, while one opened on the map just closes.
    const bool toMap = fromGamePlay_;
    hideThen(1.0f / 3.0f, [toMap] {
        if (toMap) Navigation::get().openLevelMap();
    });
}
