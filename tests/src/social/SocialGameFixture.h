#pragma once
// The whole game against the development world (what tools/dev-server runs): a fresh settings
// store and writable folder, the desktop application in development mode, the servers on
// loopback, the start-up as the game runs it, and the logins of the title screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DevWorld.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "src/online/DesktopApplication.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineConfig.h"
#include "src/online/OnlineServices.h"
#include "src/progress/DailyEvents.h"
#include "src/shell/AppDelegate.h"
#include "support/Fixtures.h"

namespace socialtest {

using namespace eng;

class SocialGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(dir_.path().string() + "/");
        UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        UserDefault::getInstance().clear();
        DailyEvents::getInstance() = DailyEvents();
        // The start-up installs the online services' frame hook again for each test's director.
        OnlineServices::uninstall();
        Director::getInstance()->reset();
        NDKHelper::reset();
        app().clear();
        app().ads().clear();
        app().setDevelopmentMode(true);
        KivFacebook::getInstance()->resetForTests();
        GameServer::getInstance()->resetForTests();
        GameServerRequest::getInstance()->reload();
        KivAdsManager::getInstance()->reload();
        ASSERT_TRUE(world.isListening());
        OnlineConfig::get() = OnlineConfig::defaults();
        OnlineConfig::get().gameServerUrl = world.gameUrl();
        OnlineConfig::get().avatarServerUrl = world.avatarUrl();
        OnlineConfig::get().promoServerUrl = world.promoUrl();
    }
    void TearDown() override {
        HttpClient::getInstance().cancelAll();
        host_.reset();
        delegate_.reset();
        OnlineServices::uninstall();
        NDKHelper::reset();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
        app().setDevelopmentMode(false);
        app().clear();
    }

    static DesktopApplication& app() { return DesktopApplication::getInstance(); }
    static Director* director() { return Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    // Frames, letting the loopback servers answer between them, until `done` or about 10 s.
    static bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (done()) return true;
            HttpClient::getInstance().waitForActivity(10);
        }
        return false;
    }
    static void tapNode(Node* node) {
        const Size size = node->getContentSize();
        const Vec2 window = director()->getView()->designToWindow(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        director()->queueTouch(EventTouch::Phase::Began, 0, window);
        frames(1);
        director()->queueTouch(EventTouch::Phase::Ended, 0, window);
        frames(1);
    }
    template <typename T>
    static T* findBelow(Node* root) {
        if (auto* found = dynamic_cast<T*>(root)) return found;
        for (Node* child : root->getChildren()) {
            if (T* found = findBelow<T>(child)) return found;
        }
        return nullptr;
    }

    // The game started as the start-up starts it, with no first scene.
    void launch() {
        delegate_ = std::make_unique<AppDelegate>(AppDelegate::Options{AppDelegate::kNoScene, 7, "", ""});
        host_ = std::make_unique<HeadlessHost>(*delegate_);
        ASSERT_TRUE(host_->launch());
        director()->runWithScene(Scene::create());
    }
    // The social login and the game-server login, as the title screen does them.
    bool logIn() {
        int loggedIn = 0;
        KivFacebook::getInstance()->loadProfile([&] {
            GameServer::getInstance()->saveFbUser(KivFacebook::getInstance()->getUserId(), KivFacebook::getInstance()->getUserName(),
                                                  [&] { ++loggedIn; }, [] {});
        }, [] {});
        return runUntil([&] { return loggedIn == 1; });
    }
    // How many messages of that name the application received.
    static int sent(const std::string& name) {
        int n = 0;
        for (const std::string& found : app().receivedNames()) n += found == name ? 1 : 0;
        return n;
    }

    hmtest::TempDir dir_;
    DevWorld world{DevWorld::Options{}};
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<HeadlessHost> host_;
};

}  // namespace socialtest
