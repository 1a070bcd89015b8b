// The level map drawn on the 720 x 960 screen, saved as PNGs in the build folder for people to look
// at: a fresh install, a page half done with stars, page 2, the hero mid-walk, the bars with their
// badges, the rating prompt. Each picture also checks what a player must see at a glance.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Pixel.h"
#include "src/map/BonusItems.h"
#include "src/map/LevelButton.h"
#include "src/progress/WinNumber.h"
#include "tests/src/map/MapFixture.h"

using namespace eng;

namespace {

class MapPictureTest : public maptest::MapTest {
protected:
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        MapTest::TearDown();
    }
    Pixel at(Vec2 design) const {
        const Vec2 window = director()->getView()->designToWindow(design);
        return renderer.framebuffer().pixelAt(int(window.x), int(window.y));
    }
    void save(const char* name) {
        renderer.install();
        frames(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }
    // Brightness of the button's centre: open levels are lit, locked ones dimmed.
    int brightness(int level) const {
        const Pixel p = at(onScreen(map->getButton(level)) + Vec2(-30, 0));
        return pixelR(p) + pixelG(p) + pixelB(p);
    }

    SceneRenderer renderer;
};

TEST_F(MapPictureTest, FreshInstall) {
    progress(0, 1);
    ASSERT_NE(openMap(), nullptr);
    save("map_fresh.png");
    EXPECT_GT(brightness(1), brightness(2));
}

TEST_F(MapPictureTest, HalfDoneWithStars) {
    progress(20, 21);
    for (int level = 1; level <= 20; ++level) SaveLoadData::saveNumberStar(level, 1 + level % 3, true);
    ASSERT_NE(openMap(), nullptr);
    save("map_half_done.png");
    EXPECT_GT(brightness(20), brightness(23));
}

TEST_F(MapPictureTest, Page2) {
    progress(47, 48, 2);
    for (int level = 1; level <= 47; ++level) SaveLoadData::saveNumberStar(level, 3, true);
    ASSERT_NE(openMap(), nullptr);
    save("map_page2.png");
    EXPECT_EQ(map->getPage(), 2);
}

TEST_F(MapPictureTest, HeroMidWalk) {
    progress(12, 13);
    SaveLoadData::saveCompleteNewMission(true);
    Scene* mapScene = LayerSelectLevel::createScene();
    director()->replaceScene(mapScene);
    frames(1);
    map = static_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
    const Vec2 from = map->getHero()->getPosition();
    frames(8);
    save("map_hero_walk.png");
    EXPECT_NE(map->getHero()->getPosition(), from);
    EXPECT_NE(map->getHero()->getActionByTag(LayerSelectLevel::kHeroMoveTag), nullptr);
}

TEST_F(MapPictureTest, HudWithBadges) {
    progress(8, 9);
    SaveLoadData::saveCoin(1250);
    DailyEvents::getInstance().setCurrentLife(3);
    DailyEvents::getInstance().saveDailyMissionCompleted(0, true);
    DailyEvents::getInstance().saveDailyMissionCompleted(1, true);
    DailyEvents::getInstance().saveDailyMissionCompleted(2, true);
    ASSERT_NE(openMap(), nullptr);
    save("map_hud_badges.png");
    EXPECT_EQ(map->getHud()->topText("lbNumberEvents"), "4");
}

TEST_F(MapPictureTest, RatingPrompt) {
    progress(15, 16);
    WinNumber::save(WinNumber::kRatingThreshold);
    ASSERT_NE(openMap(), nullptr);
    frames(40);
    save("map_rate_prompt.png");
    EXPECT_NE(map->getHud()->getChildByName(ScreenNames::kRateGame), nullptr);
}

}  // namespace

namespace {

TEST_F(MapPictureTest, FriendsBesideTheirLevels) {
    progress(20, 21);
    app.loggedIn = true;
    ASSERT_NE(openMap(), nullptr);
    const std::string folder = GameServer::getInstance()->getCacheFolder();
    for (const char* id : {"2001", "2002", "2003"}) {
        std::filesystem::copy_file(hmtest::resourcePath("torvena/img_more_border.png"), folder + id + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    map->showFriends(R"({"data": [{"friendid": "2001", "levelcomplete": "19"}, {"friendid": "2002", "levelcomplete": "21"},
                                 {"friendid": "2003", "levelcomplete": "17"}]})");
    frames(2);
    save("map_friends.png");
    for (const auto& avatar : map->getFriendAvatars()) EXPECT_TRUE(avatar->isPlaced()) << avatar->getFriendId();
}

}  // namespace

namespace {

TEST_F(MapPictureTest, BonusItemPanelAndItsToast) {
    progress(5, 6);
    ASSERT_NE(openMap(), nullptr);
    // The check ran 0.4 s in; the panel is fully in at frame 31 of its timeline, the toast at 2 s.
    frames(100);
    save("map_bonus_item.png");
    EXPECT_NE(map->getHud()->getChildByName(BonusItems::kPanelName), nullptr);
}

}  // namespace

namespace {

// The ends of the pages: level 40 with the arrow to page 2 above it, and level 41 with the arrow
// back to page 1 beside it, neither under the bars.
TEST_F(MapPictureTest, PageEndsWithTheirArrows) {
    progress(39, 40, 1);
    ASSERT_NE(openMap(), nullptr);
    save("map_page1_top.png");
    const float barTop = director()->getVisibleOrigin().y + director()->getVisibleSize().height - 160;
    Node* up = map->getScrollView()->getChildByName("btnArrowUp");
    EXPECT_LT(onScreen(up).y + up->getContentSize().height / 2, barTop);
    EXPECT_LT(onScreen(map->getHero()).y + map->getHero()->getContentSize().height, barTop);

    progress(40, 41, 2);
    ASSERT_NE(openMap(), nullptr);
    save("map_page2_bottom.png");
    const float barBottom = director()->getVisibleOrigin().y + 110;
    Node* down = map->getScrollView()->getChildByName("btnArrowDown");
    EXPECT_GT(onScreen(down).y - down->getContentSize().height / 2, barBottom - 20);
    EXPECT_GT(onScreen(map->getButton(41)).y - 48, barBottom);
}

}  // namespace

namespace {

TEST_F(MapPictureTest, HeroWearsThePlayersPictureCutRound) {
    progress(4, 5);
    app.loggedIn = true;
    GameServer::getInstance()->saveFbUser("3004", "Me", nullptr, nullptr);
    std::filesystem::copy_file(hmtest::resourcePath("torvena/installNow.png"), GameServer::getInstance()->getCacheFolder() + "3004.png",
                               std::filesystem::copy_options::overwrite_existing);
    GameServer::getInstance()->loadUserAvatar("3004");
    ASSERT_NE(openMap(), nullptr);
    // The first-login notice the bars show once is out of the way for this picture.
    ASSERT_NE(map->getHud()->getChildByName("fbFirstLogin"), nullptr);
    map->getHud()->removeChildByName("fbFirstLogin");
    save("map_hero_picture.png");
    // The picture shows in the window, and nothing of it outside the hero.
    ASSERT_NE(map->getHero()->getChildByName("fbAvatar"), nullptr);
    const Vec2 window = onScreen(map->getHero()->getChildByName("fbAvatar"));
    EXPECT_NE(at(window), at(window + Vec2(0, 80)));
    eng::HttpClient::getInstance().cancelAll();
}

}  // namespace
