/*
 * Builds the map's bars from layout files, then keeps the top one current with a timer that
 * rereads coins, lives and daily state once a second. Buttons are wired through connect, which
 * plays the click and runs the handler, and popups are requested by screen name. The bottom slot
 * starts with the layout bar, which gives way to the inbox bar when the player is, or becomes,
 * logged in. Login is a chain of asynchronous replies leading to loginSucceeded or loginFailed,
 * and each reply checks life_ before it touches the HUD.
 */
#include "src/map/LayerSelectLevelHud.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/map/BonusItems.h"
#include "src/map/LayerSelectLevel.h"
#include "src/map/NodeRateGame.h"
#include "src/online/Flurry.h"
#include "src/online/GameServer.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivFacebook.h"
#include "src/online/MoreGameNode.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/progress/WinNumber.h"
#include "src/support/Popup.h"
#include "src/support/PopupOpeners.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kClickSound = "sfx/button_click.mp3";

// The gift button promotes other apps: it is live while the promotion's data has arrived, one of
// its apps is not installed yet, and there is a promotion popup to open.
bool crossPromotionOn() {
    return KivAppsLinked::getInstance()->isLoadedComplete() && !MoreGameNode::isOutOfGame() &&
           PopupOpeners::has(ScreenNames::kMoreGame);
}

}  // namespace

LayerSelectLevelHud* LayerSelectLevelHud::create() { return createAutoreleased<LayerSelectLevelHud>(); }

bool LayerSelectLevelHud::init() {
    if (!Node::init()) return false;
    Sound* sound = Sound::getInstance();
    // Music that is already playing is left as it is, volume included, so the track does not
    // restart on a new visit to the map.
    if (!sound->isMusicPlaying()) {
        sound->setMusicVolume(0.5f);
        sound->PlayMusicF(kMusic, true);
    }
    buildTopBar();
    buildBottomBar();
    scheduleOnce([this](float) { checkBonusItem(); }, kBonusCheckAfter, "checkBonusItem");
    // Fills the labels at once instead of leaving the layout's own text until the timer first
    // runs. It has to follow buildTopBar, which sets the topMain_ that setText and setBadge search
    // without a null check.
    updateUI(0);
    schedule([this](float dt) { updateUI(dt); }, kRefreshSeconds, "updateUI");
    // A bonus item's panel would stand over the rating prompt's text (both come after the tenth
    // win of a player who wins every level): the prompt waits until the panel has gone.
    if (BonusItems::pending(SaveLoadData::loadLevelComplete(0))) {
        scheduleOnce([this](float) { showNodeRateGame(); },
                     kBonusCheckAfter + BonusItems::kToastAfter + BonusItems::kCloseAfter, "rateAfterBonus");
    } else {
        showNodeRateGame();
    }
    if (KivFacebook::getInstance()->isLoggedIn() && !GameServer::getInstance()->isFirstLogin()) {
        GameServer::getInstance()->addFirstLoginToLayer(this);
    }
    return true;
}

// The handler is moved into the button's listener. Handlers here capture the HUD as a raw pointer,
// which relies on the buttons being its descendants. A missing root or name is logged and skipped,
// so the other buttons still get wired.
void LayerSelectLevelHud::connect(Node* root, const std::string& name, std::function<void()> onRelease) {
    ui::Widget* button = root ? ui::seekWidgetByName(root, name) : nullptr;
    if (!button) {
        logError("map bar: no button \"%s\"", name.c_str());
        return;
    }
    button->setTouchEnabled(true);
    button->addTouchEventListener([onRelease = std::move(onRelease)](Ref*, ui::Widget::TouchEventType type) {
        // The other touch events are dropped, so a cancelled press neither clicks nor runs the
        // handler.
        if (type != ui::Widget::TouchEventType::ENDED) return;
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        onRelease();
    });
}

void LayerSelectLevelHud::buildTopBar() {
    topBar_ = ui::LayoutReader::createNode(kTopBarLayout);
    topBar_->setPosition(VisibleRect::top());
    addChild(topBar_, 1);
    topMain_ = topBar_->getChildByName("mainNode");
    // Without a "mainNode" the whole bar becomes the search root, so its buttons and labels can
    // still be found by name.
    if (!topMain_) {
        logError("map bar: %s has no \"mainNode\"", kTopBarLayout);
        topMain_ = topBar_;
    }
    connect(topMain_, "btnSignIn", [this] { openPopup(ScreenNames::kDailyBonus, "press button daily bonus"); });
    connect(topMain_, "btnSlot", [this] { openPopup(ScreenNames::kSlotMachine, "press button spin"); });
    connect(topMain_, "btnDailyEvents", [this] { openPopup(ScreenNames::kDailyMission, "press button daily event"); });
    connect(topMain_, "btnCoinAdd", [this] { openPopup(ScreenNames::kStoreCoin, "press button buy coin"); });
    connect(topMain_, "btnLifeAdd", [this] { openPopup(ScreenNames::kBuyLive, "press button buy life"); });
}

void LayerSelectLevelHud::buildBottomBar() {
    // The one place the bottom bars go; the inbox bar's opener adds itself here.
    bottomSlot_ = Node::create();
    addChild(bottomSlot_, 2, "bottomBar");
    // Built even for a logged-in player: buildInboxBar may find no opener registered, and then
    // this bar is the one that stays.
    buildLayoutBottomBar();
    if (KivFacebook::getInstance()->isLoggedIn()) buildInboxBar();
}

void LayerSelectLevelHud::buildInboxBar() {
    // Tested before the old bar is removed, because removing it first would leave the slot empty
    // when nothing can replace it.
    if (!PopupOpeners::has(ScreenNames::kInboxBar)) {
        log("map bar: no inbox bar yet; the logged-out bar stays");
        return;
    }
    // Both pointers are cleared along with the bar, since they do not keep its nodes alive. From
    // then on findBottomWidget returns null instead of searching a removed tree.
    if (bottomBar_) {
        bottomBar_->removeFromParent();
        bottomBar_ = nullptr;
        bottomMain_ = nullptr;
    }
    PopupRequest request;
    request.opener = bottomSlot_;
    PopupOpeners::open(ScreenNames::kInboxBar, request);
}

void LayerSelectLevelHud::buildLayoutBottomBar() {
    bottomBar_ = ui::LayoutReader::createNode(kBottomBarLayout);
    bottomBar_->setPosition(VisibleRect::leftBottom());
    bottomSlot_->addChild(bottomBar_, 1);
    bottomMain_ = bottomBar_->getChildByName("mainNode");
    if (!bottomMain_) {
        logError("map bar: %s has no \"mainNode\"", kBottomBarLayout);
        bottomMain_ = bottomBar_;
    }
    connect(bottomMain_, "btnSetting", [this] { openPopup(ScreenNames::kSetting, "press button setting"); });
    connect(bottomMain_, "btnFacebook", [this] { btnFacebookCallBack(); });
    wireGift();
}

void LayerSelectLevelHud::wireGift() {
    ui::Widget* gift = ui::seekWidgetByName(bottomMain_, "btnGift");
    if (!gift) return;
    // Wired before the state is chosen, because connect turns touch on and the setEnabled calls
    // below must have the last word.
    connect(bottomMain_, "btnGift", [this] { btnGiftCallBack(); });
    Node* anim = ui::seekNodeByName(bottomMain_, "gift_anim");
    if (crossPromotionOn()) {
        if (anim) anim->setVisible(true);
        gift->setEnabled(true);
        return;
    }
    if (anim) anim->setVisible(false);
    gift->setEnabled(false);
    // A gift that cannot be opened is not shown either, so no button on the bar does nothing.
    gift->setVisible(false);
    if (Node* caption = ui::seekNodeByName(bottomMain_, "giftCaption")) caption->setVisible(false);
    if (Node* icon = KivAppsLinked::getInstance()->getMoreIconWithNewImage()) {
        // The icon sits 100 left of and 20 below the animation, or the gift itself when there is
        // no animation: from (300, 120) it lands at (200, 100).
        icon->setPosition((anim ? anim->getPosition() : gift->getPosition()) - Vec2(100, 20));
        bottomMain_->addChild(icon, 5);
    }
}

ui::Widget* LayerSelectLevelHud::findTopWidget(const std::string& name) const {
    return topMain_ ? ui::seekWidgetByName(topMain_, name) : nullptr;
}

ui::Widget* LayerSelectLevelHud::findBottomWidget(const std::string& name) const {
    return bottomMain_ ? ui::seekWidgetByName(bottomMain_, name) : nullptr;
}

// Gives an empty string for a missing label as well as for one with no text, so callers cannot
// tell the two apart.
std::string LayerSelectLevelHud::topText(const std::string& name) const {
    auto* label = topMain_ ? dynamic_cast<ui::Text*>(ui::seekNodeByName(topMain_, name)) : nullptr;
    return label ? label->getString() : std::string();
}

void LayerSelectLevelHud::setText(const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(topMain_, name))) label->setString(text);
}

// Toggles the button's children and not the button, which therefore stays visible and can be
// pressed without its badge.
void LayerSelectLevelHud::setBadge(const char* name, bool shown) {
    Node* button = ui::seekNodeByName(topMain_, name);
    if (!button) return;
    for (Node* badge : button->getChildren()) badge->setVisible(shown);
}

void LayerSelectLevelHud::updateUI(float) {
    setText("lbCoin", std::to_string(SaveLoadData::loadCoin(0)));
    DailyEvents& daily = DailyEvents::getInstance();
    // Read first: reading the wait credits the lives that came due (and repairs the wait at the
    // change of year), so the count below is already the new one.
    const int wait = daily.getTimeToAddLife();
    const int lives = daily.getCurrentLife();
    const int maxLives = daily.getBonusLifeMax();
    // A maximum at or above kUnlimitedLivesMax counts as unlimited: the timer reads "Full" and the
    // total shows that maximum, whatever the current count. Otherwise 3 lives of 5 show the wait
    // and "3", while 5 of 5 show "Full" and "5".
    if (lives >= maxLives || maxLives >= DailyEvents::kUnlimitedLivesMax) {
        setText("lbLifeTime", "Full");
        setText("lbLifeTotal", std::to_string(maxLives >= DailyEvents::kUnlimitedLivesMax ? maxLives : lives));
    } else {
        setText("lbLifeTime", DailyEvents::convertSecondToMinute(wait));
        setText("lbLifeTotal", std::to_string(lives));
    }
    setBadge("btnSignIn", daily.isDailySignInBonus());
    setBadge("btnSlot", daily.getDailySpin() == 0);
    const int claimed = daily.getTotalMissionComplete();
    const int missions = daily.getTotalMissionDaily();
    // A new day after a day of all seven claimed brings the badge back.
    setBadge("btnDailyEvents", claimed < missions);
    // With 7 missions and 5 claimed the label reads 2. Once all are claimed the badge is hidden
    // and the number is left untouched.
    if (claimed < missions) setText("lbNumberEvents", std::to_string(missions - claimed));
}

void LayerSelectLevelHud::checkBonusItem() { BonusItems::check(this); }

void LayerSelectLevelHud::bonusItem(const std::string& name, int amount) { BonusItems::give(this, name, amount); }

void LayerSelectLevelHud::showNodeRateGame() {
    if (!WinNumber::isRatingDue(WinNumber::load())) return;
    // The win count restarts as soon as a prompt is due, even if one is already up and no second
    // one is added.
    WinNumber::save(0);
    if (getChildByName(ScreenNames::kRateGame)) return;
    if (NodeRateGame* prompt = NodeRateGame::create()) prompt->addToOpener(this);
}

bool LayerSelectLevelHud::isPopupOpen(const std::string& name) const {
    return getChildByName(name) != nullptr || isOpen(name);
}

bool LayerSelectLevelHud::anyPopupOpen(ScreenNames::NameList names) const {
    for (const char* name : names) {
        if (isPopupOpen(name)) return true;
    }
    return false;
}

// The duplicate test works by node name, so it only catches popups that were added to the HUD
// under their screen name.
void LayerSelectLevelHud::openPopup(const char* name, const char* action) {
    Flurry::logAction(kEvent, action);
    if (getChildByName(name)) return;
    PopupRequest request;
    request.opener = this;
    PopupOpeners::open(name, request);
}

// Only the sign-in popup is handled. False tells the caller that the key is still unhandled.
bool LayerSelectLevelHud::back() {
    Node* bonus = getChildByName(ScreenNames::kDailyBonus);
    if (!bonus) return false;
    if (auto* popup = dynamic_cast<Popup*>(bonus)) {
        popup->hide();
    } else {
        bonus->removeFromParent();
    }
    return true;
}

// Login succeeds in two steps: the social login itself, then saving the user on the game server. A
// failure in either step goes to loginFailed.
void LayerSelectLevelHud::btnFacebookCallBack() {
    log("log in facebook");
    Flurry::logAction(kEvent, "press button facebook connect");
    std::weak_ptr<int> alive = life_;
    KivFacebook::getInstance()->login(
        [this, alive] {
            if (alive.expired()) return;
            GameServer::getInstance()->addFbSuccessToLayer(this);
            KivFacebook* facebook = KivFacebook::getInstance();
            GameServer::getInstance()->saveFbUser(
                facebook->getUserId(), facebook->getUserName(),
                [this, alive] {
                    // Checked again because the map may have gone between the login reply and this
                    // one.
                    if (!alive.expired()) loginSucceeded();
                },
                [this, alive] {
                    if (!alive.expired()) loginFailed();
                });
        },
        [this, alive] {
            if (!alive.expired()) loginFailed();
        });
}

// The bar is swapped first, then the map above is refreshed if the parent is one: the hero gets
// the player's picture and moves to the next level, and the buttons and friends reload.
void LayerSelectLevelHud::loginSucceeded() {
    GameServer::getInstance()->runActionFbSuccessInLayer(this);
    buildInboxBar();
    if (auto* map = dynamic_cast<LayerSelectLevel*>(getParent())) {
        map->changeAvatar(true);
        map->reloadLevel();
    }
}

// When the login worked but saving the user failed, the social session is still open. Logging out
// keeps it in step with the logged-out bar that is still on screen.
void LayerSelectLevelHud::loginFailed() {
    if (KivFacebook::getInstance()->isLoggedIn()) KivFacebook::getInstance()->logout();
    GameServer::getInstance()->addFbFailedToLayer(this);
}

void LayerSelectLevelHud::btnGiftCallBack() {
    PopupRequest request;
    request.opener = this;
    PopupOpeners::open(ScreenNames::kMoreGame, request);
}
