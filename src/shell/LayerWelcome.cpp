/*
 * Shows the logo and a spinner while the start-up requests run, then leaves for the menu. Two
 * paths run side by side: the login chain (startLogin, the profile reply, the server reply) ends
 * by setting userDataReady, and check polls that flag, the promotion data and the time waited.
 * When check is satisfied it stops itself, and the leaving animation and a timer lead to the
 * navigator. The waiting time is shared by the whole process, not kept per layer.
 */
#include "src/shell/LayerWelcome.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "src/online/GameServer.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivGame.h"
#include "src/online/MyPurchase.h"
#include "src/progress/DailyEvents.h"
#include "src/support/Navigation.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// One counter for every title layer in the process: if a first title waited 4 s, a second one has
// 6 s left before the limit.
float& waited() {
    static float seconds = 0;
    return seconds;
}

}  // namespace

float LayerWelcome::waitedSeconds() { return waited(); }
void LayerWelcome::resetWaitForTests() { waited() = 0; }

Scene* LayerWelcome::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be built, the scene is still returned, only without it.
    if (LayerWelcome* layer = create()) scene->addChild(layer);
    return scene;
}

LayerWelcome* LayerWelcome::create() { return createAutoreleased<LayerWelcome>(); }

bool LayerWelcome::init() {
    if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255))) return false;
    DailyEvents::getInstance();
    KivAdsManager::getInstance()->hideBanner();
    KivAdsManager::getInstance()->hideAppnextMoreGame();

    if (Node* logo = ui::LayoutReader::createNode(kLogoLayout)) {
        logo->setPosition(VisibleRect::center());
        addChild(logo, 0, kLogoTag);
        logoTimeline_ = ui::LayoutReader::createTimeline(kLogoLayout);
        if (logoTimeline_) {
            logo->runAction(logoTimeline_);
            // Only the opening frames are played here; the full run to frame 150 is kept for
            // animationChangeScene.
            logoTimeline_->gotoFrameAndPlay(0, 1, false);
        }
    } else {
        // A missing layout costs only the logo: logoTimeline_ stays null, which the leaving step
        // checks, and the title still moves on.
        logError("title: the logo layout %s is missing", kLogoLayout);
    }
    if (Sprite* spinner = Sprite::createWithSpriteFrameName("imageLoading.png")) {
        const Size size = spinner->getContentSize();
        // Half the size plus 20 keeps a 20-unit margin to both edges for a centre-anchored sprite:
        // one of 60 by 60 is placed 50 left of and 50 above the corner.
        spinner->setPosition(VisibleRect::rightBottom() + Vec2(-20 - size.width / 2, 20 + size.height / 2));
        spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
        addChild(spinner, 1);
    }

    schedule([this](float dt) { check(dt); }, "welcomeCheck");
    KivGame::getInstance()->requestData();
    MyPurchase::getInstance()->loadIAPPlugin();
    scheduleOnce([this](float) { startLogin(); }, kLoginDelay, "welcomeLogin");
    return true;
}

void LayerWelcome::startLogin() {
    KivFacebook* social = KivFacebook::getInstance();
    // With nobody logged in there is no profile to wait for, so the flag is set at once.
    if (!social->isLoggedIn()) {
        userDataReady = true;
        return;
    }
    // The replies may come after the title has gone: each holds it until then.
    RefPtr<LayerWelcome> keep(this);
    // The chain goes on only if the profile arrives. Otherwise userDataReady stays false and the
    // time limit in check ends the wait.
    social->loadProfile([keep] { keep->fbLoadProfileCompleteCallBack(); }, nullptr);
}

void LayerWelcome::fbLoadProfileCompleteCallBack() {
    KivFacebook* social = KivFacebook::getInstance();
    // The server request needs its own hold on the layer, as the one kept for the profile reply
    // may be released once that callback is done.
    RefPtr<LayerWelcome> keep(this);
    GameServer::getInstance()->saveFbUser(social->getUserId(), social->getUserName(),
                                          [keep] { keep->loadUserInfoCallBack(); }, nullptr);
}

void LayerWelcome::loadUserInfoCallBack() { userDataReady = true; }

void LayerWelcome::check(float dt) {
    waited() += dt;
    // The limit overrides both conditions, and the comparison is strict: with steps of 0.5 s from
    // zero, the 20th call reaches 10.0 and stays, the 21st leaves.
    if (waited() > kMaxWaitSeconds || (KivAppsLinked::getInstance()->isLoadedComplete() && userDataReady)) {
        unschedule("welcomeCheck");
        animationChangeScene();
    }
}

void LayerWelcome::animationChangeScene() {
    // The method is public, so a repeated call must not restart the logo and set the timer again.
    if (leaving_) return;
    leaving_ = true;
    if (logoTimeline_) logoTimeline_->gotoFrameAndPlay(0, 150, false);
    // The change hangs on a timer, not on the end of the timeline, so it also happens without a
    // logo.
    scheduleOnce([this](float) { changeSceneMenu(); }, kLogoToMenuSeconds, "welcomeLeave");
}

void LayerWelcome::changeSceneMenu() { Navigation::get().openMenu(); }
