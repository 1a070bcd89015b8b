#pragma once
// The level map on the game's 720 x 960 view: packaged resources and sheets, a settings store and
// writable folder of its own, a silent audio device, a stand-in of the application (logged in or
// not, a reward video or not), a navigator that records where it was sent, and popup openers that
// record what was opened. Frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "src/economy/ItemConfig.h"
#include "src/map/LayerSelectLevel.h"
#include "src/map/LayerSelectLevelHud.h"
#include "src/online/AppTransport.h"
#include "src/online/GameServer.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivFacebook.h"
#include "src/online/OnlineConfig.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/ProgressHooks.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Navigation.h"
#include "src/support/Popup.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"
#include "support/StageTest.h"

namespace maptest {

using hmtest::kFrame;

// The application half: answers the direct calls the map makes, remembers the messages.
class FakeApplication : public AppTransport {
public:
    bool sendMessage(const std::string& text) override {
        messages.push_back(text);
        return true;
    }
    std::optional<bool> callStaticBool(const std::string& className, const std::string& method,
                                       const std::optional<std::string>&) override {
        if (className == "com/torvena/lib/KivFacebook" && method == "isLoggedIn") return loggedIn;
        if (className == "com/torvena/lib/KivAdsManager" && method == "isVungleAdsPlayed") return videoAvailable;
        return false;
    }
    bool loggedIn = false;
    bool videoAvailable = false;
    std::vector<std::string> messages;
};

class RecordingNavigation : public Navigation {
public:
    void openTitle() override { calls.push_back("title"); }
    void openMenu() override { calls.push_back("menu"); }
    void openLevelMap() override { calls.push_back("map"); }
    bool openLevel(const LevelStart& start) override {
        calls.push_back("level " + std::to_string(start.level));
        return true;
    }
    std::vector<std::string> calls;
};

// A popup standing in for one that another folder builds: the popup base over a small layout.
class StandInPopup : public Popup {
public:
    static StandInPopup* create(const std::string& name) {
        auto* popup = new StandInPopup();
        Def def;
        def.layout = "cos/mainUI/node_rategame.csb";
        def.name = name;
        if (!popup->initPopup(def)) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
};

class MapTest : public hmtest::StageTest {
protected:
    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        savedPaths_ = files.getSearchPaths();
        files.setSearchPaths(searchPaths());
        files.setWritablePath(dir_.path().string() + "/");
        eng::UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        eng::UserDefault::getInstance().clear();
        ProgressHooks::get() = ProgressHooks{};
        DailyEvents::getInstance() = DailyEvents();
        AppTransport::install(&app);
        KivFacebook::getInstance()->resetForTests();
        GameServer::getInstance()->resetForTests();
        KivAppsLinked::getInstance()->resetForTests();
        OnlineConfig::get() = OnlineConfig::defaults();
        // Nothing in these tests may reach a real server.
        OnlineConfig::get().gameServerUrl = "http://127.0.0.1:9/";
        OnlineConfig::get().avatarServerUrl = "http://127.0.0.1:9/";
        auto backend = std::make_unique<eng::SilentAudioBackend>(true);
        audio = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        startStage();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
        eng::ui::LayoutReader::purgeCache();
        ItemConfig::getInstance()->load();
        PopupOpeners::clear();
        previousNavigation_ = Navigation::set(&navigation);
        registerStandIns();
        frames(1);
    }
    void TearDown() override {
        stopStage();
        eng::AutoreleasePool::getInstance().clear();
        PopupOpeners::clear();
        Navigation::set(previousNavigation_);
        AppTransport::install(nullptr);
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
        ProgressHooks::get() = ProgressHooks{};
    }
    virtual std::vector<std::string> searchPaths() const { return {hmtest::resourcePath("")}; }

    // Openers for the popups of other folders: each adds a stand-in under its name (the briefing
    // to the running scene with its tag, the others to their opener) and counts the openings.
    void registerStandIns() {
        PopupOpeners::set(ScreenNames::kMissionInfo, [this](const PopupRequest& r) {
            opened.push_back(std::string(ScreenNames::kMissionInfo) + " " + std::to_string(r.level));
            eng::Node* briefing = eng::Node::create();
            director()->getRunningScene()->addChild(briefing, 6, ScreenNames::kMissionInfo);
            briefing->setTag(LayerSelectLevel::kBriefingTag);
        });
        for (const char* name : {ScreenNames::kOutOfLive, ScreenNames::kStoreCoin, ScreenNames::kBuyLive,
                                 ScreenNames::kDailyBonus, ScreenNames::kSetting, ScreenNames::kDailyMission}) {
            PopupOpeners::set(name, [this, name](const PopupRequest& r) {
                opened.push_back(name);
                StandInPopup* popup = StandInPopup::create(name);
                if (r.opener) popup->addToOpener(r.opener);
                else popup->addToCurrentScene();
            });
        }
    }

    // Sets the saved progress the map is built from.
    static void progress(int levelComplete, int current, int page = 1) {
        SaveLoadData::saveLevelComplete(levelComplete, true);
        SaveLoadData::saveCurrentMissionPlaying(current);
        SaveLoadData::saveMapNumber(page);
        SaveLoadData::saveCompleteNewMission(false);
    }

    // Builds the map as the navigator would and runs frames until every button is built.
    LayerSelectLevel* openMap(int extraFrames = 0) {
        eng::Scene* mapScene = LayerSelectLevel::createScene();
        director()->replaceScene(mapScene);
        frames(1);
        map = dynamic_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
        if (!map) return nullptr;
        framesUntil([this] { return !map->isBuilding(); }, 200);
        frames(extraFrames);
        return map;
    }

    // The button's centre in design units (on screen).
    eng::Vec2 onScreen(eng::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Scrolls the page so the node is in the middle of the screen.
    void scrollTo(eng::Node* node) {
        eng::ui::ScrollView* view = map->getScrollView();
        const float range = view->getInnerContainerSize().height - view->getContentSize().height;
        const float percent = 100 - (node->getPositionY() - 640) * 100 / range;
        view->jumpToPercentVertical(std::clamp(percent, 0.0f, 100.0f));
        frames(1);
    }
    void tapNode(eng::Node* node) {
        scrollTo(node);
        tap(onScreen(node));
    }

    // How many times the sound effect was played.
    int plays(const std::string& path) const {
        int n = 0;
        for (const std::string& call : audio->calls()) {
            if (call.compare(0, 11, "playEffect ") == 0 && call.find(path + " loop=") != std::string::npos) ++n;
        }
        return n;
    }
    int count(const std::string& what) const { return int(std::count(opened.begin(), opened.end(), what)); }

    FakeApplication app;
    RecordingNavigation navigation;
    std::vector<std::string> opened;
    eng::SilentAudioBackend* audio = nullptr;
    LayerSelectLevel* map = nullptr;
    hmtest::TempDir dir_;

private:
    std::vector<std::string> savedPaths_;
    Navigation* previousNavigation_ = nullptr;
};

}  // namespace maptest
