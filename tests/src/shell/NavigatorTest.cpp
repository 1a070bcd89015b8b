// The navigator: each destination's scene and fade, the fallbacks while a scene is missing, and
// what a level that will not open leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "src/shell/Navigator.h"
#include "support/LogCapture.h"
#include "support/StageTest.h"

namespace {

using Screen = Navigator::Screen;

class NavigatorTest : public hmtest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        previous_ = Navigation::set(&navigator);
        navigator.setLevelOpener([this](const LevelStart& start) {
            opened.push_back(start);
            return levelOpens;
        });
    }
    void TearDown() override {
        Navigation::set(previous_);
        StageTest::TearDown();
    }
    // A factory for a plain scene named after its screen.
    void registerScene(Screen screen, const std::string& name) {
        navigator.setScene(screen, [name] {
            eng::Scene* scene = eng::Scene::create();
            scene->setName(name);
            return scene;
        });
    }
    // The fade the last scene change runs (0 when it replaced the scene at once).
    float fadeAfterOneFrame() {
        frames(1);
        auto* fade = dynamic_cast<eng::TransitionFade*>(director()->getDrawnScene());
        return fade ? fade->getDuration() : 0.0f;
    }
    std::string sceneAfterFade() {
        frames(60);
        eng::Scene* scene = director()->getRunningScene();
        return scene ? scene->getName() : "";
    }

    Navigator navigator;
    std::vector<LevelStart> opened;
    bool levelOpens = true;

private:
    Navigation* previous_ = nullptr;
};

TEST_F(NavigatorTest, EachDestinationEntersItsSceneWithItsFade) {
    registerScene(Screen::Title, "title");
    registerScene(Screen::Menu, "menu");
    registerScene(Screen::LevelMap, "map");
    struct Step {
        void (Navigator::*open)();
        float fade;
        const char* scene;
    };
    const Step steps[] = {
        {&Navigator::openTitle, 0.0f, "title"},    // the first screen comes at once
        {&Navigator::openMenu, 0.5f, "menu"},      // from the title
        {&Navigator::openLevelMap, 0.4f, "map"},
        {&Navigator::openMenu, 0.4f, "menu"},      // from anywhere else
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.scene);
        (navigator.*step.open)();
        EXPECT_FLOAT_EQ(fadeAfterOneFrame(), step.fade);
        EXPECT_EQ(sceneAfterFade(), step.scene);
    }
    EXPECT_EQ(navigator.current(), Screen::Menu);
    EXPECT_TRUE(opened.empty());
}

TEST_F(NavigatorTest, MissingScreensFallDownToTheLastLevelWithALogLine) {
    hmtest::LogCapture log;
    navigator.openTitle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].level, 1);  // no level played yet
    EXPECT_FALSE(opened[0].withBriefing);
    EXPECT_TRUE(log.contains("no title yet"));
    EXPECT_TRUE(log.contains("no menu yet"));
    EXPECT_TRUE(log.contains("no level map yet"));

    ASSERT_TRUE(navigator.openLevel(LevelStart{6, true, {3}}));
    navigator.openLevelMap();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].boosters, std::vector<int>{3});
    EXPECT_EQ(opened[2].level, 6);
    EXPECT_EQ(navigator.current(), Screen::Level);

    // Once the map is registered the same call goes there and no level opens.
    registerScene(Screen::LevelMap, "map");
    navigator.openMenu();
    EXPECT_FLOAT_EQ(fadeAfterOneFrame(), 0.4f);
    EXPECT_EQ(sceneAfterFade(), "map");
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(NavigatorTest, ALevelThatWillNotOpenChangesNothing) {
    registerScene(Screen::Menu, "menu");
    navigator.openMenu();
    sceneAfterFade();
    levelOpens = false;
    EXPECT_FALSE(navigator.openLevel(LevelStart{9, false, {}}));
    EXPECT_EQ(navigator.current(), Screen::Menu);
    EXPECT_EQ(navigator.lastLevel(), 1);
}

TEST_F(NavigatorTest, AFactoryThatBuildsNothingFallsBackLikeAMissingOne) {
    navigator.setScene(Screen::LevelMap, [] { return static_cast<eng::Scene*>(nullptr); });
    hmtest::LogCapture log;
    navigator.openLevelMap();
    EXPECT_TRUE(log.contains("could not be built"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

}  // namespace
