// Every place the game makes an ad call, walked once through the real screens in development
// mode, checked on the messages the application receives and on what its ads showed: the title
// hiding the banner and the more-games panel; the banner on the menu and in the pause, hidden on
// the map, in the briefing and back in the level; the interstitial loaded by the briefing and
// shown after a loss; the win's call; each reward video paying moves, seconds, a life or coins at
// its site, and nothing when closed early. Then a purchase switches the ads off.
#include <gtest/gtest.h>

#include "SocialGameFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/map/LayerSelectLevel.h"
#include "engine/ui/Button.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivGame.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerPause.h"
#include "src/session/LayerOutOfMove.h"
#include "src/session/LayerOutOfTime.h"
#include "src/support/Navigation.h"
#include "src/support/Popup.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {

class AdsCallSites : public socialtest::SocialGameTest {
protected:
    Scene* running() { return director()->getRunningScene(); }
    Popup* popup(const char* name) { return running() ? dynamic_cast<Popup*>(running()->getChildByName(name)) : nullptr; }
    // Opens the named popup and waits for its opening frames.
    Popup* openPopup(const char* name) {
        PopupOpeners::open(name);
        Popup* opened = nullptr;
        runUntil([&] { return (opened = popup(name)) != nullptr; }, 60);
        frames(40);
        return opened;
    }
    void press(Popup* from, const char* button) {
        ASSERT_NE(from, nullptr);
        Node* node = from->find(button);
        ASSERT_NE(node, nullptr) << button;
        tapNode(node);
    }
    // A video at a site: closed early it pays nothing, watched it pays `paid()` more.
    void videoPays(const char* site, const std::function<void()>& watch, const std::function<int()>& paid, int expected) {
        SCOPED_TRACE(site);
        const int before = paid();
        const int videos = sent("showVungleAds");
        app().ads().closeNextVideoEarly();
        watch();
        frames(4);
        EXPECT_EQ(sent("showVungleAds"), videos + 1);
        EXPECT_EQ(paid(), before);
        watch();
        frames(4);
        EXPECT_EQ(sent("showVungleAds"), videos + 2);
        EXPECT_EQ(paid(), before + expected);
    }
};

TEST_F(AdsCallSites, EveryCallSiteOnceInDevelopmentMode) {
    // A second run: the ids of the last app data are stored, so the title's calls go out at once.
    UserDefault::getInstance().setStringForKey("AdmobBannerId", "dev-admob-banner");
    UserDefault::getInstance().setStringForKey("AppnextMoreGameId", "dev-appnext");
    KivAdsManager::getInstance()->reload();
    launch();
    DesktopAds& ads = app().ads();

    // The title hides the banner and the more-games panel, fetches the app data (the ad ids
    // arrive with it) and moves on to the menu, which shows the banner.
    Navigation::get().openTitle();
    frames(2);
    EXPECT_EQ(sent("hideAdmobBanner"), 1);
    EXPECT_EQ(sent("hideAppnextMoreGame"), 1);
    ASSERT_TRUE(runUntil([&] { return ads.hasNetworkIds() && ads.isBannerShown(); }, 1200));
    EXPECT_GE(sent("showAdmobBanner"), 1);
    EXPECT_GE(sent("showChartBoostHome"), 1);

    // The map hides it; its free coins come from a video.
    Navigation::get().openLevelMap();
    LayerSelectLevel* map = nullptr;
    ASSERT_TRUE(runUntil([&] {
        map = running() ? findBelow<LayerSelectLevel>(running()) : nullptr;
        return map && !map->isBuilding() && !map->getButtons().empty();
    }));
    frames(60);
    EXPECT_FALSE(ads.isBannerShown());
    Node* freecoin = ui::seekNodeByName(map, "freecoin");
    ui::Widget* coinButton = nullptr;
    if (freecoin) {
        for (Node* child : freecoin->getChildren()) {
            if ((coinButton = dynamic_cast<ui::Widget*>(child))) break;
        }
    }
    if (coinButton) {
        // The button is somewhere on the page: bring the page to it first.
        auto* scroll = dynamic_cast<ui::ScrollView*>(freecoin->getParent());
        if (scroll) {
            const Vec2 inner = coinButton->getParent()->convertToWorldSpace(coinButton->getPosition());
            const float visibleMid = director()->getVisibleOrigin().y + director()->getVisibleSize().height / 2;
            Node* container = scroll->getInnerContainer();
            container->setPositionY(container->getPositionY() + visibleMid - inner.y);
            frames(2);
        }
        videoPays("map free coins", [&] { tapNode(coinButton); }, [] { return SaveLoadData::loadCoin(); }, DesktopAds::kVideoReward);
    } else {
        ADD_FAILURE() << "the map has no free-coin button";
    }

    // The briefing hides the banner and loads an interstitial; play hides the banner again.
    tapNode(map->getButton(1));
    Popup* briefing = nullptr;
    ASSERT_TRUE(runUntil([&] { return (briefing = popup(ScreenNames::kMissionInfo)) != nullptr; }));
    frames(60);
    EXPECT_GE(sent("hideAdmobBanner"), 2);
    EXPECT_EQ(sent("loadAdmobInters"), 1);
    EXPECT_TRUE(ads.isInterstitialLoaded());
    const int hides = sent("hideAdmobBanner");
    press(briefing, "playBtn");
    LayerGamePlay* level = nullptr;
    ASSERT_TRUE(runUntil([&] {
        level = running() ? findBelow<LayerGamePlay>(running()) : nullptr;
        return level && level->getMainGame() && level->getMainGame()->getHud();
    }));
    frames(120);
    EXPECT_GT(sent("hideAdmobBanner"), hides);
    EXPECT_GE(sent("hideAppnextMoreGame"), 1);
    Hud* hud = level->getMainGame()->getHud();
    Level* board = level->getMainGame()->getLevel();

    // Out of moves: a video gives the moves; out of time, the seconds.
    hud->setCounter(&HudCounters::moveLeft, 0);
    LayerOutOfMove::create()->open(hud, board);
    frames(40);
    Popup* moves = popup(ScreenNames::kOutOfMove);
    ASSERT_NE(moves, nullptr);
    const int movesBefore = hud->counters().moveLeft;
    app().ads().closeNextVideoEarly();
    press(moves, "btnWatch");
    frames(4);
    EXPECT_EQ(hud->counters().moveLeft, movesBefore);  // closed early: nothing
    EXPECT_NE(popup(ScreenNames::kOutOfMove), nullptr);
    press(moves, "btnWatch");
    frames(4);
    EXPECT_EQ(hud->counters().moveLeft, movesBefore + LayerOutOfMove::kVideoMoves);
    frames(60);

    LayerOutOfTime::create()->open(hud, board);
    frames(40);
    Popup* seconds = popup(ScreenNames::kOutOfTime);
    ASSERT_NE(seconds, nullptr);
    const float timeBefore = hud->counters().timeLeft;
    app().ads().closeNextVideoEarly();
    press(seconds, "btnWatch");
    frames(4);
    EXPECT_FLOAT_EQ(hud->counters().timeLeft, timeBefore);
    press(seconds, "btnWatch");
    frames(4);
    EXPECT_NEAR(hud->counters().timeLeft, timeBefore + LayerOutOfTime::kVideoSeconds, 0.5f);
    frames(60);

    // The pause shows the banner; going on with the level hides it.
    LayerPause* pause = LayerPause::create(hud, board, false);
    ASSERT_NE(pause, nullptr);
    pause->open();
    frames(40);
    EXPECT_TRUE(ads.isBannerShown());
    press(pause, "continueBtn");
    frames(40);
    EXPECT_FALSE(ads.isBannerShown());

    // A loss shows the interstitial the briefing loaded.
    hud->setCounter(&HudCounters::moveLeft, 0);
    LayerOutOfMove::create()->open(hud, board);
    frames(40);
    press(popup(ScreenNames::kOutOfMove), "btnNo");
    ASSERT_TRUE(runUntil([&] { return popup(ScreenNames::kGameOver) != nullptr; }));
    frames(10);
    EXPECT_EQ(sent("showAdmobInters"), 1);
    EXPECT_EQ(ads.getInterstitialsShown(), 1);
    popup(ScreenNames::kGameOver)->removeFromParent();

    // A win asks for an interstitial too (or the rating), and hides the banner; the desktop
    // application shows only a loaded one, and the loss used the level's.
    hud->setCounter(&HudCounters::score, board->star2 + 10);
    const int bannerHides = sent("hideAdmobBanner");
    LayerEndGame::open(hud, board);
    ASSERT_TRUE(runUntil([&] { return sent("showAdmobInters") == 2 || sent("rateAlert") == 1; }, 1200));
    EXPECT_GT(sent("hideAdmobBanner"), bannerHides);
    EXPECT_EQ(ads.getInterstitialsShown(), 1);
    popup(ScreenNames::kEndGame)->removeFromParent();

    // Out of lives: a video gives a life.
    DailyEvents::getInstance().setCurrentLife(0);
    Popup* lives = openPopup(ScreenNames::kOutOfLive);
    ASSERT_NE(lives, nullptr);
    videoPays("out of lives", [&] { press(lives, "btnWatch"); }, [] { return DailyEvents::getInstance().getCurrentLife(); }, 1);
    lives->removeFromParent();

    // The coin store: a video gives free coins; a purchase switches the ads off.
    Popup* store = openPopup(ScreenNames::kStoreCoin);
    ASSERT_NE(store, nullptr);
    videoPays("coin store", [&] { press(store, "btnVideo"); }, [] { return SaveLoadData::loadCoin(); }, DesktopAds::kVideoReward);
    Node* buy = ui::seekNodeByName(store->find("mylish"), "buyBtn");
    ASSERT_NE(buy, nullptr);
    tapNode(buy);
    ASSERT_TRUE(runUntil([] { return KivAdsManager::getInstance()->isRemoveAds(); }));
    app().clear();
    KivAdsManager::getInstance()->showBanner();
    KivAdsManager::getInstance()->loadInterstitial();
    KivAdsManager::getInstance()->showInterstitial();
    EXPECT_EQ(sent("showAdmobBanner") + sent("loadAdmobInters") + sent("showAdmobInters"), 0);
}

}  // namespace
