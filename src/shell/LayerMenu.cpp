/*
 * Builds the title menu from a layout and ties its buttons to play, rating, scores, sharing, sound
 * and login. init places the layout for the screen's shape, reveals it after a short delay,
 * connects the buttons by name and starts the opening sounds. Sound and login state live in their
 * own singletons, and the menu just shows or hides nodes to match, so a handler that changes such
 * state has to refresh them. Nodes are looked up by name at each use and may be absent.
 */
#include "src/shell/LayerMenu.h"

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/Flurry.h"
#include "src/online/GameServer.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivGameServices.h"
#include "src/online/KivUtils.h"
#include "src/online/OnlineConfig.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Kit.h"
#include "src/support/Navigation.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kClick = "sfx/button_click.mp3";
constexpr const char* kMove = "sfx/sounds_move.mp3";
constexpr const char* kCat = "sfx/sounds_cat.mp3";

// Accepts null, so lookups can be passed straight in and a layout lacking the node is simply left
// alone.
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

Scene* LayerMenu::createScene() {
    Scene* scene = Scene::create();
    // If the menu can't be created, the scene is still returned, without it.
    if (LayerMenu* menu = create()) scene->addChild(menu);
    return scene;
}

LayerMenu* LayerMenu::create() { return createAutoreleased<LayerMenu>(); }

// Chooses offsets by exact float comparison, so the ratio has to be one of these very literals; a
// value computed as 16/9 would match none of them. For a visible area starting at (0, 160) and 720
// wide, ratio 1.5 gives position (360, 80) with the title 75 lower, and 1.333 gives (360, 70) with
// the title 125 lower.
LayerMenu::Placement LayerMenu::placementFor(float ratio, const Rect& visible) {
    const float x = visible.origin.x + visible.size.width / 2;
    const float y = visible.origin.y;
    Placement p;
    if (ratio == 1.777f || ratio == 1.666f) {
        p.position = Vec2(x, y);
    } else if (ratio == 1.6f) {
        p.position = Vec2(x, y - 70);
    } else if (ratio == 1.5f) {
        p.position = Vec2(x, y * 0.5f);
        p.titleDown = 75;
        p.playDown = 45;
    } else if (ratio == 1.333f) {
        p.position = Vec2(x, y - 90);
        p.titleDown = 125;
        p.playDown = 45;
    } else {
        // Tells init to leave the layout where its own file puts it.
        p.move = false;
    }
    return p;
}

// The pieces are joined without separators, so each has to bring its own spacing or punctuation.
std::string LayerMenu::shareText() { return std::string(kShareText) + OnlineConfig::get().storePageUrl + Config::GAME_PACKAGE_NAME; }

bool LayerMenu::init() {
    if (!Layer::init()) return false;
    KivAdsManager::getInstance()->showBanner();
    KivAdsManager::getInstance()->showChartBoostHome();
    Sound::getInstance()->StopMusic();
    // Needed for onKeyReleased to receive the back key.
    setKeypadEnabled(true);

    if (Sprite* background = Sprite::create("res2/bg_title.png")) {
        // Anchored at its bottom centre, the picture sits on the lower screen edge and extends
        // upwards.
        background->setAnchorPoint(Vec2(0.5f, 0));
        background->setPosition(VisibleRect::bottom());
        addChild(background, 0);
    }
    layout_ = ui::LayoutReader::createNode(kLayout);
    if (!layout_) {
        logError("menu: the layout %s is missing", kLayout);
        // Still a success: the menu then consists of the background and the back key, with no
        // buttons and no opening sounds.
        return true;
    }
    const Placement placement = placementFor(Kit::getRatio(), VisibleRect::getVisibleRect());
    if (placement.move) {
        layout_->setPosition(placement.position);
        if (Node* title = find("title")) title->setPositionY(title->getPositionY() - placement.titleDown);
        if (Node* play = find("playBtn")) play->setPositionY(play->getPositionY() - placement.playDown);
    }
    addChild(layout_, 0, kLayoutTag);
    // Hidden until the entry animation starts, so the layout isn't seen standing still for the
    // first half second. The delayed call then shows it even when there is no timeline.
    layout_->setVisible(false);
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(kLayout);
    if (timeline) layout_->runAction(timeline);
    scheduleOnce([this, timeline](float) {
        if (timeline) timeline->gotoFrameAndPlay(0, 75, false);
        layout_->setVisible(true);
    }, 0.5f, "menuEnter");

    connect("playBtn", &LayerMenu::playCallback);
    connect("rateBtn", &LayerMenu::rateCallback);
    connect("leaderBtn", &LayerMenu::leaderCallback);
    // Passing false leaves out the click sound for this button.
    connect("shareBtn", &LayerMenu::shareCallback, false);
    connect("soundBtn", &LayerMenu::soundCallback);
    connect("musicBtn", &LayerMenu::musicCallback);
    connect("btnQ", &LayerMenu::infoCallback);
    connect("fbBtn", &LayerMenu::fbCallback);
    showSwitches();
    showLogin(KivFacebook::getInstance()->isLoggedIn());
    playSounds();
    return true;
}

Node* LayerMenu::find(const std::string& name) const { return layout_ ? ui::seekNodeByName(layout_, name) : nullptr; }

// Reacts when a touch ends on the button, not when it begins, and plays the click before the
// handler unless told otherwise. A missing name, or a node that is no widget, is logged and
// skipped so the other buttons still get connected.
void LayerMenu::connect(const char* name, void (LayerMenu::*handler)(), bool click) {
    auto* button = dynamic_cast<ui::Widget*>(find(name));
    if (!button) {
        logError("menu: the layout has no button \"%s\"", name);
        return;
    }
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, handler, click](Ref*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        if (click) Sound::getInstance()->PlaySoundEffect(kClick);
        (this->*handler)();
    });
}

void LayerMenu::showSwitches() {
    // The crosses mark what is switched off, hence the negation.
    show(find("iconCross"), !Sound::getInstance()->isSoundOn());
    show(find("cross"), !Sound::getInstance()->isMusicOn());
}

// Sets the whole login display from one flag: the info button and login text belong to the
// logged-out state, the logout text to the logged-in one.
void LayerMenu::showLogin(bool loggedIn) {
    show(find("btnQ"), !loggedIn);
    show(find("fbText"), !loggedIn);
    show(find("logoutText"), loggedIn);
}

void LayerMenu::playSounds() {
    Sound* sound = Sound::getInstance();
    // Counted from the start, the move sound plays at 0.6 and 0.7 seconds, the cat at 1.3 and the
    // music at 2.0. The music is checked at that moment because the music button may have started
    // it meanwhile.
    runAction(Sequence::create(
        DelayTime::create(0.6f), CallFunc::create([sound] { sound->PlaySoundEffect(kMove); }), DelayTime::create(0.1f),
        CallFunc::create([sound] { sound->PlaySoundEffect(kMove); }), DelayTime::create(0.6f),
        CallFunc::create([sound] { sound->PlaySoundEffect(kCat); }), DelayTime::create(0.7f), CallFunc::create([sound] {
            if (!sound->isMusicPlaying()) sound->PlayMusicF(kMusic, true);
        })));
}

void LayerMenu::playCallback() {
    // Ignores the tap while the store popup is open, so the map doesn't open underneath it.
    if (isOpen(ScreenNames::kStoreItem)) return;
    // Disabled before navigating, so a second tap during the change of screen can't open the map
    // again.
    if (auto* play = dynamic_cast<ui::Widget*>(find("playBtn"))) play->setEnabled(false);
    Navigation::get().openLevelMap();
    Flurry::logAction("LayerMenu", "press button play");
}

void LayerMenu::rateCallback() {
    KivUtils::getInstance()->rateAlert(Config::APP_NAME, kRateMessage);
    Flurry::logAction("LayerMenu", "press button rate");
}

void LayerMenu::leaderCallback() {
    // The current total is submitted before the board is opened, so that the board has a chance to
    // include it.
    KivGameServices::submitScore(KivGameServices::kHighScoreBoard, SaveLoadData::getTotalScore());
    KivGameServices::showLeaderBoardIntent(KivGameServices::kHighScoreBoard);
    Flurry::logAction("LayerMenu", "press button leader board");
}

void LayerMenu::shareCallback() { KivUtils::getInstance()->shareImage(shareText(), kShareImage); }

void LayerMenu::soundCallback() {
    Sound::getInstance()->SoundOnOff();
    // The crosses are read back from Sound after the toggle, so they can't drift from the real
    // setting.
    showSwitches();
}

void LayerMenu::musicCallback() {
    Sound::getInstance()->MusicOnOff();
    Sound::getInstance()->PlayMusicF(kMusic, true);  // silent while music is off
    showSwitches();
}

void LayerMenu::infoCallback() {
    // A popup already attached to this menu under that name blocks a second one; the request names
    // the menu as opener.
    if (getChildByName(ScreenNames::kFacebookInfo)) return;
    PopupRequest request;
    request.opener = this;
    PopupOpeners::open(ScreenNames::kFacebookInfo, request);
}

// One button does both jobs. Without a network it just puts up the problem notice, when logged in
// it logs out and updates the texts at once, and otherwise it starts a login whose result arrives
// through callbacks.
void LayerMenu::fbCallback() {
    if (!KivUtils::getInstance()->isNetworkAvailable()) {
        GameServer::getInstance()->addNetWorkProblemToLayer(this);
        return;
    }
    KivFacebook* social = KivFacebook::getInstance();
    if (social->isLoggedIn()) {
        social->logout();
        fbLogoutSuccess();
        Flurry::logAction("LayerMenu", "press button facebook logout");
        return;
    }
    // The replies may come after the menu has gone: each holds it until then.
    RefPtr<LayerMenu> keep(this);
    social->login(
        [keep] {
            GameServer* server = GameServer::getInstance();
            server->addFbSuccessToLayer(keep.get());
            KivFacebook* s = KivFacebook::getInstance();
            // The inner callback takes its own copy of keep, so the menu also outlives the wait
            // for the server. The texts switch to logged in from this callback, not as soon as the
            // login itself succeeds.
            server->saveFbUser(s->getUserId(), s->getUserName(), [keep] { keep->fbLoginSuccess(); }, nullptr);
        },
        nullptr);
    Flurry::logAction("LayerMenu", "press button facebook login");
}

void LayerMenu::fbLoginSuccess() {
    show(find("fbText"), false);
    show(find("logoutText"), true);
    GameServer::getInstance()->runActionFbSuccessInLayer(this);
}

void LayerMenu::fbLogoutSuccess() {
    show(find("fbText"), true);
    show(find("logoutText"), false);
}

void LayerMenu::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) {
    // Acts on release of the back key and leaves the decision to quit to the alert; other keys are
    // ignored.
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) KivUtils::getInstance()->exitAlert();
}
