/*
 * Shows one page of the level map with the hero, the level buttons, friends' avatars and the Hud,
 * and takes the player to a briefing or another page. init() loads the page's layout and the hero,
 * and the first onEnter() places the hero and starts a per-frame job that adds the buttons. A tap
 * stores the chosen level, walks the hero to its button and then opens the briefing. Progress and
 * the page number live in SaveLoadData, which is how a newly opened map knows what to show.
 * Friends' replies can arrive late, so they are matched to buttons by polling.
 */
#include "src/map/LayerSelectLevel.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetSearch.h"
#include "src/map/FreeCoinButtons.h"
#include "src/map/FriendLevels.h"
#include "src/map/HeroPlacement.h"
#include "src/map/LayerSelectLevelHud.h"
#include "src/map/LevelButton.h"
#include "src/online/GameServer.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Kit.h"
#include "src/support/Navigation.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

constexpr const char* kButtonTemplate = "cos/mainUI/layer_selectlevel_btnstage.csb";
constexpr const char* kClickSound = "sfx/button_click.mp3";

std::string pageLayout(int page) { return "cos/mainUI/layer_selectlevel_map_" + std::to_string(page) + ".csb"; }

}  // namespace

LayerSelectLevel* LayerSelectLevel::create() { return createAutoreleased<LayerSelectLevel>(); }

Scene* LayerSelectLevel::createScene() {
    LayerSelectLevel* layer = create();
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer, 1);
    return scene;
}

// Puts this layer into a fresh scene and starts the fade itself, whereas createScene() leaves
// showing the scene to its caller.
void LayerSelectLevel::replaceScene() {
    Scene* scene = Scene::create();
    scene->addChild(this, 1);
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, scene));
}

bool LayerSelectLevel::init() {
    if (!Layer::init()) return false;
    page_ = SaveLoadData::loadMapNumber(1);
    log("map number %d", page_);
    page_ = std::clamp(page_, 1, kPages);
    // With N levels per page, page 2 starts at 2N - (N - 1) = N + 1.
    firstLevel_ = page_ * MapPath::kLevelsPerPage - (MapPath::kLevelsPerPage - 1);
    levelComplete_ = SaveLoadData::loadLevelComplete(0);

    node_ = ui::LayoutReader::createNode(pageLayout(page_));
    addChild(node_, 0, "node");
    templateRoot_ = ui::LayoutReader::createNode(kButtonTemplate);
    // template_ points into the tree of templateRoot_, so the root has to be kept for as long as
    // buttons are made from it.
    template_ = ui::seekWidgetByName(templateRoot_.get(), "button");
    if (!template_) logError("level map: %s has no \"button\"", kButtonTemplate);

    scrollView_ = dynamic_cast<ui::ScrollView*>(node_->getChildByName("scrollView"));
    // init() still succeeds without a map. In that case the hero is not added to the page, and
    // loadButtonLevelAtIndex() and showFriends() return early.
    if (scrollView_) map_ = dynamic_cast<TMXTiledMap*>(scrollView_->getChildByName("map"));
    if (!map_) logError("level map: page %d has no scroll view with a tiled map \"map\"", page_);

    hero_ = Sprite::createWithSpriteFrameName("heroAvatar.png");
    // The anchor is at the bottom centre, so the hero's position is the point it stands on.
    hero_->setAnchorPoint(Vec2(0.5f, 0));
    Sprite* face = Sprite::createWithSpriteFrameName("heroAvatar_in.png");
    face->setPosition(Vec2(hero_->getContentSize().width / 2, hero_->getContentSize().height / 2));
    hero_->addChild(face, 1, "defaultAvatar");
    if (map_) map_->addChild(hero_, 100);
    return true;
}

void LayerSelectLevel::onEnter() {
    Layer::onEnter();
    // onEnter() can run again for the same layer; a second build would add another Hud and set the
    // hero back.
    if (built_) return;
    built_ = true;
    Kit::resetRandom();
    hud_ = LayerSelectLevelHud::create();
    addChild(hud_, 10);
    buildMap();
    wireButtons();
    // This comes after buildMap(), and false leaves the hero where that method put it.
    changeAvatar(false);
    KivAdsManager::getInstance()->hideBanner();
    // A back press during the opening fade is not taken for a wish to leave.
    scheduleOnce([this](float) { setKeypadEnabled(true); }, kKeysAfter, "enableKeys");
}

// The order matters here: the path gives the placement, the placement sets the hero's position,
// and scrollToHero() reads that position. The buttons follow over later frames.
void LayerSelectLevel::buildMap() {
    path_ = MapPath::read(map_);
    const int current = SaveLoadData::loadCurrentMissionPlaying(1);
    levelComplete_ = SaveLoadData::loadLevelComplete(0);
    const HeroPlacement place = HeroPlacement::compute(page_, current, path_);
    const Vec2 lift(0, kHeroLift);
    if (SaveLoadData::loadCompleteNewMission(false)) {
        // The flag is cleared at once, so the walk plays a single time and the next visit puts the
        // hero straight on its spot.
        SaveLoadData::saveCompleteNewMission(false);
        // A previous spot of (0, 0) means there is none, so the hero comes straight up from below
        // the page at the target's x.
        const Vec2 from = place.previous == Vec2(0, 0) ? Vec2(place.target.x, -100) : place.previous;
        hero_->setPosition(from + lift);
        // Dividing the distance by kWalkSpeed keeps the pace equal for short and long walks. Both
        // ends get the same lift, so it does not change the distance.
        MoveTo* walk = MoveTo::create(from.distance(place.target) / kWalkSpeed, place.target + lift);
        // The tag lets a tap on a level stop this walk before it starts its own.
        walk->setTag(kHeroMoveTag);
        hero_->runAction(walk);
        if (SaveLoadData::loadNextMission(false)) SaveLoadData::saveNextMission(false);
    } else {
        hero_->setPosition(place.target + lift);
    }
    scrollToHero();
    loadFriendLevelComplete();
    // The builder starts from the hero's position on the page and takes one step per frame, which
    // spreads the work of creating the buttons.
    builder_.emplace(place.position, path_.size());
    if (builder_->done()) return;  // no path: nothing to build
    schedule([this](float) { updateBtn(); }, "updateBtn");
}

void LayerSelectLevel::scrollToHero() {
    if (!scrollView_) return;
    const float range = scrollView_->getInnerContainerSize().height - scrollView_->getContentSize().height;
    // A page no taller than the view has nothing to scroll, and a range of 0 would be a division
    // by zero below.
    if (range <= 0) return;
    // 0 percent is the top and 100 the bottom, while y grows upwards, hence the subtraction. With
    // an inner height of 3000, a view and layer of 1000 and the hero at 1500, the range is 2000
    // and the result 100 - 1000 * 100 / 2000 = 50, which centres the hero.
    float percent = 100 - (hero_->getPositionY() - getContentSize().height / 2) * 100 / range;
    // Near the top of the page the result falls below 0, and near the bottom it rises above 100;
    // both are pulled back into range.
    if (percent < 0) percent = 0.1f;
    if (percent > 100) percent = 100;
    scrollView_->jumpToPercentVertical(percent);
}

void LayerSelectLevel::updateBtn() {
    // step() returns false when no further step is needed, and the job then removes itself.
    if (!builder_ || !builder_->step([this](int k) { loadButtonLevelAtIndex(k); })) unschedule("updateBtn");
}

// k is a 0-based index into the path, so k = 0 is firstLevel_. An index without a path point is
// ignored.
void LayerSelectLevel::loadButtonLevelAtIndex(int k) {
    if (!path_.has(k) || !map_) return;
    const int level = firstLevel_ + k;
    // A second button for a level would lie over the first and replace it in buttons_, leaving the
    // first out of reach of reloadLevel().
    if (buttons_.count(level)) return;
    ui::Button* button = LevelButton::create(template_, level);
    if (!button) return;
    button->setPosition(path_.at(k));
    map_->addChild(button, 10);
    buttons_[level] = button;
    LevelButton::applyProgress(button, level, levelComplete_);
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { levelCallBack(sender, type); });
}

// Null can mean that the level is on another page or that its button has not been built yet.
ui::Button* LayerSelectLevel::getButton(int level) const {
    auto it = buttons_.find(level);
    return it == buttons_.end() ? nullptr : it->second;
}

// The position is in the map's coordinates. The hero and the friends' avatars are children of the
// map too, so they can use it unconverted. On false, the output is left untouched.
bool LayerSelectLevel::buttonPosition(int level, Vec2* position) const {
    const ui::Button* button = getButton(level);
    if (!button) return false;
    *position = button->getPosition();
    return true;
}

void LayerSelectLevel::wireButtons() {
    if (!scrollView_) return;
    auto* up = dynamic_cast<ui::Widget*>(scrollView_->getChildByName("btnArrowUp"));
    auto* down = dynamic_cast<ui::Widget*>(scrollView_->getChildByName("btnArrowDown"));
    if (up) up->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { btnArrowUpCallback(s, t); });
    if (down) down->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { btnArrowDownCallback(s, t); });
    auto hide = [this](const char* name) {
        if (Node* node = scrollView_->getChildByName(name)) node->setVisible(false);
    };
    if (page_ == 1) {
        hide("btnArrowDown");
        hide("arrow_down");
    } else {
        hide("btnArrowUp");
        hide("arrow_up");
    }
    FreeCoinButtons::wire(scrollView_->getChildByName("freecoin"), this);
}

void LayerSelectLevel::btnArrowUpCallback(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    // The page number has to be saved before the map is reopened, because init() of the new layer
    // reads it. On the last page the number stays at kPages.
    SaveLoadData::saveMapNumber(std::min(page_ + 1, kPages));
    Navigation::get().openLevelMap();
}

void LayerSelectLevel::btnArrowDownCallback(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    // On page 1 the number stays at 1.
    SaveLoadData::saveMapNumber(std::max(page_ - 1, 1));
    Navigation::get().openLevelMap();
}

bool LayerSelectLevel::briefingOpen() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    // The briefing is looked for in the running scene, not under this layer, and counts as open if
    // either its tag or its name is found.
    return scene && (scene->getChildByTag(kBriefingTag) || scene->getChildByName(ScreenNames::kMissionInfo));
}

void LayerSelectLevel::levelCallBack(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    // This blocks taps on the map behind an open briefing, which would otherwise move the hero and
    // change the stored level.
    if (briefingOpen()) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    DailyEvents& lives = DailyEvents::getInstance();
    const int life = lives.getCurrentLife();
    const int maxLife = lives.getBonusLifeMax();
    log("curLife %d, maxLife %d", life, maxLife);
    // A maximum of kUnlimitedLivesMax or more lets the player go on with 0 lives.
    if (life == 0 && maxLife < DailyEvents::kUnlimitedLivesMax && !getChildByName(ScreenNames::kOutOfLive)) {
        PopupRequest request;
        request.opener = this;
        PopupOpeners::open(ScreenNames::kOutOfLive, request);
        return;
    }
    // A hero scrolled out of sight walks in from the edge it went out by.
    const Rect visible(Director::getInstance()->getVisibleOrigin(), Director::getInstance()->getVisibleSize());
    // The hero's position is in map coordinates, which scroll with the page, so it is converted to
    // the screen before it is compared with the visible area.
    const Vec2 heroOnScreen = map_->convertToWorldSpace(hero_->getPosition());
    if (heroOnScreen.y > visible.getMaxY()) {
        hero_->setPosition(map_->convertToNodeSpace(Vec2(visible.getMidX(), visible.getMaxY())));
    } else if (heroOnScreen.y < visible.getMinY()) {
        hero_->setPosition(map_->convertToNodeSpace(Vec2(visible.getMidX(), visible.getMinY())));
    }
    const int level = LevelButton::levelOf(button);
    // The level is stored at the tap, not on arrival, so a map reopened during the walk already
    // places the hero at it.
    SaveLoadData::saveCurrentMissionPlaying(level);
    // A tap during a walk replaces it. The old briefing call is part of the tagged sequence, so it
    // is dropped as well and just the last tapped level opens.
    hero_->stopActionByTag(kHeroMoveTag);
    const Vec2 to = button->getPosition() + Vec2(0, kHeroLift);
    // The cap makes a distant hero move faster than kTapSpeed, so the wait for the briefing stays
    // within kTapMaxSeconds plus the short delay.
    const float seconds = std::min(hero_->getPosition().distance(to) / kTapSpeed, kTapMaxSeconds);
    Sequence* walk = Sequence::create(MoveTo::create(seconds, to), DelayTime::create(0.05f),
                                      CallFunc::create([this, level] { openBriefing(level); }));
    walk->setTag(kHeroMoveTag);
    hero_->runAction(walk);
}

void LayerSelectLevel::openBriefing(int level) {
    // The check is repeated because a briefing may have opened while the hero was walking.
    if (briefingOpen()) return;
    PopupRequest request;
    request.level = level;
    if (!PopupOpeners::open(ScreenNames::kMissionInfo, request)) log("mission info is null");
}

// Brings an open map up to date with the stored progress without rebuilding it. Buttons still to
// be built pick up the new levelComplete_ when they are made.
void LayerSelectLevel::reloadLevel() {
    levelComplete_ = SaveLoadData::loadLevelComplete(0);
    for (auto& [level, button] : buttons_) {
        log("%d", level);
        LevelButton::applyProgress(button, LevelButton::levelOf(button), levelComplete_);
    }
    if (hud_) hud_->checkBonusItem();
    loadFriendLevelComplete();
}

// Shows the player's own picture when logged in and the default face otherwise. With flag set, the
// hero also jumps to the level after the highest completed one.
void LayerSelectLevel::changeAvatar(bool flag) {
    Node* face = hero_->getChildByName("defaultAvatar");
    Node* picture = hero_->getChildByName("fbAvatar");
    if (!KivFacebook::getInstance()->isLoggedIn()) {
        if (face) face->setVisible(true);
        // The picture is hidden, not removed, so a later login can show it again without building
        // it anew.
        if (picture) picture->setVisible(false);
        return;
    }
    if (!picture) {
        if (Texture2D* texture = GameServer::getInstance()->getAvatarTexture()) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            const float width = sprite->getContentSize().width;
            // The scale fits the picture's width to kPictureWidth: 120 wide gives 0.5 for a width
            // of 60.
            if (width > 0) sprite->setScale(FriendAvatar::kPictureWidth / width);
            // Cut round like the default face, to the hero's round window.
            Sprite* mask = Sprite::createWithSpriteFrameName(FriendAvatar::kMask);
            if (mask->getContentSize().width > 0) mask->setScale(FriendAvatar::kPictureWidth / mask->getContentSize().width);
            ClippingNode* window = ClippingNode::create(mask);
            window->setAlphaThreshold(0.5f);
            window->addChild(sprite, 0, "picture");
            window->setPosition(Vec2(hero_->getContentSize().width / 2 - 1, hero_->getContentSize().height / 2 + 3));
            hero_->addChild(window, 2, "fbAvatar");
            picture = window;
        } else {
            log("level map: the player's picture has not arrived; the hero keeps its face");
        }
    }
    // The face is hidden once there is a picture to take its place, so the hero is not left blank
    // while the texture is on its way.
    if (picture) {
        picture->setVisible(true);
        if (face) face->setVisible(false);
    }
    Vec2 next;
    // The jump needs a button that is already built on this page; otherwise the hero stays where
    // it is.
    if (flag && buttonPosition(SaveLoadData::loadLevelComplete(0) + 1, &next)) hero_->setPosition(next + Vec2(0, kHeroLift));
}

void LayerSelectLevel::loadFriendLevelComplete() {
    if (!KivFacebook::getInstance()->isLoggedIn()) return;
    // The reply may come after this layer is destroyed. life_ goes with the layer, so the callback
    // can test the weak pointer before it touches this.
    std::weak_ptr<int> alive = life_;
    GameServer::getInstance()->loadFriendsLevelComplete([this, alive](const std::string& reply) {
        if (alive.expired()) return;  // the map has gone
        showFriends(reply);
    });
}

void LayerSelectLevel::showFriends(const std::string& reply) {
    if (!map_) return;
    // A second answer (after a login) replaces the first one's avatars.
    for (const RefPtr<FriendAvatar>& avatar : friends_) avatar->removeFromParent();
    friends_.clear();
    std::vector<FriendLevel> entries = FriendLevels::parse(reply);
    if (entries.size() > size_t(kMaxFriends)) entries.resize(size_t(kMaxFriends));
    const std::string& me = KivFacebook::getInstance()->getUserId();
    // On page 2 with N levels per page the lowest value is N, not N + 1: a friend who completed
    // level N stands at the button of N + 1, the first on this page.
    const int lowest = page_ * MapPath::kLevelsPerPage - MapPath::kLevelsPerPage;
    const int highest = page_ * MapPath::kLevelsPerPage;
    for (const FriendLevel& entry : entries) {
        // The hero already stands for the player, so an entry with the player's own id gets no
        // avatar.
        if (entry.id == me) continue;
        if (entry.levelComplete < lowest || entry.levelComplete > highest) continue;
        // The finder is asked again on later frames, so an avatar may be created before the button
        // it belongs to.
        FriendAvatar* avatar = FriendAvatar::create(entry.id, entry.levelComplete,
                                                    [this](int level, Vec2* position) { return buttonPosition(level, position); });
        if (!avatar) continue;
        map_->addChild(avatar, 100);
        friends_.emplace_back(avatar);
    }
}

bool LayerSelectLevel::hudPopupOpen() const {
    return hud_ && hud_->anyPopupOpen({ScreenNames::kSetting, ScreenNames::kBuyLive, ScreenNames::kStoreCoin,
                                       ScreenNames::kDailyMission, ScreenNames::kSlotMachine, ScreenNames::kDailyBonus});
}

void LayerSelectLevel::onKeyReleased(EventKeyboard::KeyCode, Event*) {
    // The Hud gets the first chance to use the key. If it does not, an open briefing or Hud popup
    // keeps the map from being left, and with neither the menu opens.
    if (hud_ && hud_->back()) return;
    if (briefingOpen() || hudPopupOpen()) return;
    Navigation::get().openMenu();
}
