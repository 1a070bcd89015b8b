// The whole game logged in against the development world (what tools/dev-server runs): friends'
// avatars on the map beside their levels, their scores in the briefing, the inbox bar with its
// gifts, and a gift that adds a life once.
#include <gtest/gtest.h>

#include <functional>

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
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/map/FriendAvatar.h"
#include "src/map/LayerSelectLevel.h"
#include "src/online/DesktopApplication.h"
#include "src/online/FriendScoreNode.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerRequest.h"
#include "src/online/InboxNode.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineConfig.h"
#include "src/online/ReceiveRequestNode.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/shell/AppDelegate.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

class LoggedInGame : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(dir_.path().string() + "/");
        UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        UserDefault::getInstance().clear();
        DailyEvents::getInstance() = DailyEvents();
        Director::getInstance()->reset();
        NDKHelper::reset();
        app().clear();
        app().ads().clear();
        app().setDevelopmentMode(true);
        KivFacebook::getInstance()->resetForTests();
        GameServer::getInstance()->resetForTests();
        GameServerRequest::getInstance()->reload();
        ASSERT_TRUE(world.isListening());
        OnlineConfig::get() = OnlineConfig::defaults();
        OnlineConfig::get().gameServerUrl = world.gameUrl();
        OnlineConfig::get().avatarServerUrl = world.avatarUrl();
        OnlineConfig::get().promoServerUrl = world.promoUrl();
    }
    void TearDown() override {
        HttpClient::getInstance().cancelAll();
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

    hmtest::TempDir dir_;
    DevWorld world{DevWorld::Options{}};
};

TEST_F(LoggedInGame, FriendsOnTheMapTheirScoresInTheBriefingAndAGiftInTheInbox) {
    AppDelegate delegate(AppDelegate::Options{AppDelegate::kNoScene, 7, "", ""});
    HeadlessHost host(delegate);
    ASSERT_TRUE(host.launch());
    director()->runWithScene(Scene::create());
    // The social login and the game-server login, as the title screen does them.
    int loggedIn = 0;
    KivFacebook::getInstance()->loadProfile([&] {
        GameServer::getInstance()->saveFbUser(KivFacebook::getInstance()->getUserId(), KivFacebook::getInstance()->getUserName(),
                                              [&] { ++loggedIn; }, [] {});
    }, [] {});
    ASSERT_TRUE(runUntil([&] { return loggedIn == 1; }));

    SaveLoadData::saveItemAmount(20, 1);  // the first-login bonus was paid: no welcome popup over the map
    // What the friends sent: a gift from Ada.
    const std::string ada = "100000000000002";
    app().setAppRequests({{"giftLive", Value(ValueVector{Value(ValueMap{{"id", "g-ada"}, {"data", "giftLive"}, {"message", "Gift you more HP"},
                                                                        {"from", Value(ValueMap{{"id", ada}, {"name", "Ada Tester"}})}})})},
                          {"askLive", Value(ValueVector{})}});
    Navigation::get().openLevelMap();
    LayerSelectLevel* map = nullptr;
    ASSERT_TRUE(runUntil([&map] {
        map = director()->getRunningScene() ? findBelow<LayerSelectLevel>(director()->getRunningScene()) : nullptr;
        if (!map || map->isBuilding()) return false;
        const auto& avatars = map->getFriendAvatars();
        if (avatars.size() != 3) return false;
        for (const auto& avatar : avatars)
            if (!avatar->isPlaced()) return false;
        return true;
    }));
    // Each friend stands beside the button of the level after the one completed (4, 9, 15).
    std::map<std::string, int> levels;
    for (const auto& avatar : map->getFriendAvatars()) levels[avatar->getFriendId()] = avatar->getLevelComplete();
    EXPECT_EQ(levels, (std::map<std::string, int>{{ada, 4}, {"100000000000003", 9}, {"100000000000004", 15}}));
    for (const auto& avatar : map->getFriendAvatars()) {
        ui::Button* button = map->getButton(avatar->getLevelComplete() + 1);
        ASSERT_NE(button, nullptr);
        const Vec2 beside = avatar->getParent()->convertToWorldSpace(avatar->getPosition());
        const Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        EXPECT_LT(beside.distance(at), 150.0f) << avatar->getFriendId();
    }

    // The inbox bar: one gift; accepting it fills the lives once.
    InboxNode* inbox = nullptr;
    ASSERT_TRUE(runUntil([&inbox] {
        inbox = findBelow<InboxNode>(director()->getRunningScene());
        return inbox && inbox->getInboxCount() == 1;
    }));
    DailyEvents::getInstance().setCurrentLife(2);
    frames(60);
    tapNode(ui::seekNodeByName(inbox, "btnInbox"));
    auto* received = dynamic_cast<ReceiveRequestNode*>(inbox->getChildByName(ScreenNames::kReceiveRequest));
    ASSERT_NE(received, nullptr);
    ASSERT_TRUE(runUntil([&] { return received->getListView()->getItems().size() == 1; }));
    frames(32);
    tapNode(ui::seekNodeByName(received->getListView()->getItem(0), "btnRecieve"));
    ASSERT_TRUE(runUntil([&] { return GameServerRequest::getInstance()->isGiftLiveRecieveFromFriend(ada); }));
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), DailyEvents::getInstance().getBonusLifeMax());
    EXPECT_EQ(inbox->getInboxCount(), 0);

    // The briefing of level 1, opened from its button, lists the friends' scores on it.
    tapNode(ui::seekNodeByName(received, "btnClose"));
    frames(40);
    tapNode(map->getButton(1));
    FriendScoreNode* scores = nullptr;
    ASSERT_TRUE(runUntil([&scores] {
        scores = director()->getRunningScene() ? findBelow<FriendScoreNode>(director()->getRunningScene()) : nullptr;
        return scores && scores->getListView() && scores->getListView()->getItems().size() >= 3;
    })) << "score requests: " << world.game.count("POST", "score/friends") << ", panel " << (scores != nullptr)
        << ", rows " << (scores && scores->getListView() ? scores->getListView()->getItems().size() : 0) << ", scene: " << [] {
               std::string names;
               for (Node* c : director()->getRunningScene()->getChildren()) names += c->getName() + " ";
               return names;
           }();
    std::vector<std::string> rows;
    for (ui::Widget* row : scores->getListView()->getItems()) {
        auto* name = dynamic_cast<ui::Text*>(ui::seekNodeByName(row, "name"));
        auto* score = dynamic_cast<ui::Text*>(ui::seekNodeByName(row, "score"));
        if (name && score && name->isVisible()) rows.push_back(name->getString() + " " + score->getString());
    }
    std::vector<std::string> expected;
    const char* names[] = {"Ada Tester", "Bo Tester", "Cy Tester"};
    for (size_t i = 0; i < 3; ++i) expected.push_back(std::string(names[i]) + " " + std::to_string(DevWorld::friendScore(i, 1)));
    for (const std::string& line : expected) EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end()) << line;
}

}  // namespace
