// The desktop host on SDL's dummy video driver (no display needed): the mouse arrives as
// touches in design coordinates, Escape as the back key, and the window is read back as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/sdl/SdlHost.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

struct Seen {
    std::vector<Vec2> began, moved, ended;
    std::vector<EventKeyboard::KeyCode> released;
};

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class RecordingApp : public Application {
public:
    explicit RecordingApp(Seen& seen) : seen_(seen) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        View* view = View::create("SdlHostTest", Size(720, 960));
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setView(view);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 30, 30, 255)));
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) { seen_.began.push_back(t->getLocation()); return true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { seen_.moved.push_back(t->getLocation()); };
        touches->onTouchEnded = [this](Touch* t, Event*) { seen_.ended.push_back(t->getLocation()); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) { seen_.released.push_back(k); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        director->runWithScene(scene);

        // What a player would do in the first frame: press, drag, release, then Escape.
        SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = 110;
        move.motion.y = 210;
        SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, 120, 220);
        SDL_Event escDown{}, escUp{};
        escDown.type = SDL_KEYDOWN;
        escDown.key.keysym.sym = SDLK_ESCAPE;
        escUp.type = SDL_KEYUP;
        escUp.key.keysym.sym = SDLK_ESCAPE;
        for (SDL_Event* e : {&down, &move, &up, &escDown, &escUp}) SDL_PushEvent(e);
        return true;
    }

private:
    Seen& seen_;
};

TEST(SdlHost, MouseIsTheFingerEscapeIsBackAndTheWindowIsReadBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director::getInstance()->reset();
    hmtest::TempDir dir;
    Seen seen;
    {
        RecordingApp app(seen);
        SceneRenderer renderer;
        renderer.install();
        SdlHost::Options options;
        options.frames = 3;
        options.screenshots = {{3, dir.file("window.png")}};
        SdlHost host(app, renderer, options);
        ASSERT_EQ(host.run(), 0);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
        renderer.uninstall();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }
    // Window pixel (100, 200) of the 720 x 960 frame is design (100, 1280 - 160 - 200).
    ASSERT_EQ(seen.began.size(), 1u);
    EXPECT_NEAR(seen.began[0].x, 100, 1);
    EXPECT_NEAR(seen.began[0].y, 920, 1);
    ASSERT_EQ(seen.moved.size(), 1u);
    EXPECT_NEAR(seen.moved[0].y, 910, 1);
    ASSERT_EQ(seen.ended.size(), 1u);
    EXPECT_NEAR(seen.ended[0].x, 120, 1);
    ASSERT_EQ(seen.released.size(), 1u);
    EXPECT_EQ(seen.released[0], EventKeyboard::KeyCode::KEY_BACK);

    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("window.png")));
    EXPECT_EQ(shot.getWidth(), 720);
    EXPECT_EQ(shot.getHeight(), 960);
    EXPECT_EQ(shot.pixelAt(360, 480), packPixel(200, 30, 30, 255));
}

}  // namespace
