/*
 * Brings process-wide singletons to a known state around each test and gives the test control over
 * time. Setup points storage at a temporary folder, resets the engine and the online objects, and
 * installs the services last; teardown stops network transfers first and then takes the rest down.
 * Frames run only when a test asks for them, through frames, runUntil or drainHttp. A derived
 * fixture that overrides SetUp or TearDown has to call the one here as well.
 */
#pragma once
// A fresh world for each online test: its own settings store and writable folder, a running
// scene, an empty bridge registry, the desktop application in development mode, the online
// services' frame hook, and every online singleton forgotten.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/DesktopApplication.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineConfig.h"
#include "src/online/OnlineServices.h"
#include "src/progress/ProgressHooks.h"
#include "support/Fixtures.h"

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setWritablePath(dir_.path().string() + "/");
        eng::UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        // Comes after the path is set, so that it empties this test's store and not the one used
        // before.
        eng::UserDefault::getInstance().clear();
        OnlineServices::uninstall();
        eng::Director::getInstance()->reset();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        NDKHelper::reset();
        DesktopApplication::getInstance().clear();
        DesktopApplication::getInstance().ads().clear();
        DesktopApplication::getInstance().setDevelopmentMode(true);
        DesktopApplication::getInstance().setInstalledPackages({});
        ProgressHooks::get() = ProgressHooks{};
        KivFacebook::getInstance()->resetForTests();
        GameServer::getInstance()->resetForTests();
        GameServerRequest::getInstance()->reload();
        KivAdsManager::getInstance()->reload();
        KivAppsLinked::getInstance()->resetForTests();
        // Tests may edit the shared configuration in place; this undoes what an earlier one
        // changed.
        OnlineConfig::get() = OnlineConfig::defaults();
        OnlineServices::install();
    }

    void TearDown() override {
        // Comes first so that no response arrives while the objects it would reach are being
        // reset.
        eng::HttpClient::getInstance().cancelAll();
        NDKHelper::reset();
        OnlineServices::uninstall();
        eng::Director::getInstance()->reset();
        ProgressHooks::get() = ProgressHooks{};
        DesktopApplication::getInstance().setDevelopmentMode(false);
        DesktopApplication::getInstance().clear();
    }

    void frames(int n) {
        // Each frame advances the engine by a fixed 1/60 s whatever the real time taken, so
        // frames(30) is half a second of game time.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    // Runs frames (waiting for the network between them) until the condition holds or 5 s pass.
    bool runUntil(const std::function<bool()>& condition, int maxMilliseconds = 5000) {
        // The limit is real time, unlike the game time in frames(), because transfers run at the
        // network's pace.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
        while (std::chrono::steady_clock::now() < end) {
            frames(1);
            if (condition()) return true;
            eng::HttpClient::getInstance().waitForActivity(5);
        }
        // One last look, since the condition may have come true during the final wait.
        return condition();
    }

    // Runs frames until no transfer is left.
    bool drainHttp() {
        // False means that transfers were still pending after 5 s, so callers should check the
        // result.
        return runUntil([] { return eng::HttpClient::getInstance().pendingCount() == 0; });
    }

    DesktopApplication& app() { return DesktopApplication::getInstance(); }
    eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
    eng::Scene* scene() { return scene_; }

    hmtest::TempDir dir_;

private:
    eng::Scene* scene_ = nullptr;
};
