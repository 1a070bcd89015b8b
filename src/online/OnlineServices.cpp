/*
 * Connects the online singletons to the frame loop and to the saved-data code. install() fills the
 * ProgressHooks callbacks and adds one frame hook, whose id in hookId guards against a second one;
 * uninstall() removes that hook but leaves the callbacks in place.
 */
#include "src/online/OnlineServices.h"

#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "src/online/DesktopApplication.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivUtils.h"
#include "src/progress/ProgressHooks.h"

namespace {
// 0 stands for no hook installed.
int hookId = 0;
}

void OnlineServices::install() {
    installProgressHooks();
    // Checked after the callbacks are filled, so a repeated install() refreshes them without
    // adding a second frame hook.
    if (hookId != 0) return;
    hookId = eng::Director::getInstance()->addFrameHook([] {
        eng::HttpClient::getInstance().poll();
        DesktopApplication::getInstance().deliverReplies();
    });
}

void OnlineServices::uninstall() {
    if (hookId == 0) return;
    eng::Director::getInstance()->removeFrameHook(hookId);
    hookId = 0;
}

// Each callback looks its service up when called, so filling them in creates none of the services.
void OnlineServices::installProgressHooks() {
    ProgressHooks& hooks = ProgressHooks::get();
    hooks.isLoggedIn = [] { return KivFacebook::getInstance()->isLoggedIn(); };
    hooks.saveUserInfo = [](int coins, int levelComplete, const std::vector<int>& items) {
        GameServer::getInstance()->saveUserInfo(coins, levelComplete, items);
    };
    hooks.saveScoreAndStarAtLevel = [](int level, int score, int stars) {
        GameServer::getInstance()->saveScoreAndStarAtLevel(level, score, stars);
    };
    // Hands out the address of what getServerItems() returns, not a copy of the list.
    hooks.serverItemList = [] { return &GameServer::getInstance()->getServerItems(); };
    hooks.sendDeleteAllLocalData = [] { KivUtils::getInstance()->deleteAllLocalData(); };
    hooks.resetFriendDaily = [] {
        GameServerRequest* requests = GameServerRequest::getInstance();
        requests->resetFriendGiftLiveDaily();
        requests->resetFriendInviteDaily();
        requests->resetFriendReceiveLifeDaily();
    };
    hooks.canShareBonusToday = [] { return GameServer::getInstance()->canShareBonusToday(); };
}
