// The whole game logged in against the development world (what tools/dev-server runs): friends'
// avatars on the map beside their levels, their scores in the briefing, the inbox bar with its
// gifts, and a gift that adds a life once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SocialGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/map/FriendAvatar.h"
#include "src/map/LayerSelectLevel.h"
#include "src/online/FriendScoreNode.h"
#include "src/online/InboxNode.h"
#include "src/online/ReceiveRequestNode.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {

using LoggedInGame = socialtest::SocialGameTest;

TEST_F(LoggedInGame, FriendsOnTheMapTheirScoresInTheBriefingAndAGiftInTheInbox) {
    launch();
    ASSERT_TRUE(logIn());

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
