// The desktop host on SDL's dummy video driver (no display needed): the mouse arrives as
// touches in design coordinates, Escape as the back key, and the window is read back as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LayerColor.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/hosts/sdl/SdlHost.h"
#include "engine/nodes/SceneRenderer.h"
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

// Collects what the listeners receive. It lives outside the app, so the results can be read after
// the app and its scene are gone.
struct Seen {
    std::vector<Vec2> began, moved, ended;
    std::vector<EventKeyboard::KeyCode> released;
};

// Builds a left-button event in window pixels, with y counted downwards from the top edge. The
// remaining fields are zero.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Shows a plain coloured scene, records touches and key releases, and queues its own input at
// launch. It stores a reference to the record, which must outlive the app.
class RecordingApp : public Application {
public:
    explicit RecordingApp(Seen& seen) : seen_(seen) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        View* view = View::create("SdlHostTest", Size(720, 960));
        // No-border scaling takes the larger of 720 / 720 and 960 / 1280, so the scale is 1 and
        // the design height is cropped by (1280 - 960) / 2 = 160 at the top and the bottom.
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setView(view);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 30, 30, 255)));
        auto* touches = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without that, the moves and the end of the touch would
        // not reach this listener.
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
        // The motion event carries no button state, yet a move is expected, so the press has to be
        // known from the earlier button event. The order of the queue therefore matters.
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
        // SDL copies each event into its queue, so these locals may go out of scope before the
        // host polls.
        for (SDL_Event* e : {&down, &move, &up, &escDown, &escUp}) SDL_PushEvent(e);
        return true;
    }

private:
    Seen& seen_;
};

TEST(SdlHost, MouseIsTheFingerEscapeIsBackAndTheWindowIsReadBack) {
    // SDL reads this when it initialises video, so it has to be set before the host starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The director is a singleton, so state from an earlier test would otherwise carry over.
    Director::getInstance()->reset();
    hmtest::TempDir dir;
    Seen seen;
    {
        RecordingApp app(seen);
        SceneRenderer renderer;
        renderer.install();
        SdlHost::Options options;
        options.frames = 3;
        // Pairs a frame number with the output path. Frame 3 is also the last one, so the picture
        // must be written before the host stops.
        options.screenshots = {{3, dir.file("window.png")}};
        SdlHost host(app, renderer, options);
        ASSERT_EQ(host.run(), 0);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
        // Teardown happens while the app and renderer still exist. The scene's listeners capture
        // the app, so the scene is dropped by the reset and the pool is emptied before the block
        // ends.
        renderer.uninstall();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }
    // Window pixel (100, 200) of the 720 x 960 frame is design (100, 1280 - 160 - 200).
    ASSERT_EQ(seen.began.size(), 1u);
    EXPECT_NEAR(seen.began[0].x, 100, 1);
    EXPECT_NEAR(seen.began[0].y, 920, 1);
    ASSERT_EQ(seen.moved.size(), 1u);
    // Window row 210 becomes 1280 - 160 - 210 = 910, so dragging down the window lowers the design
    // y.
    EXPECT_NEAR(seen.moved[0].y, 910, 1);
    ASSERT_EQ(seen.ended.size(), 1u);
    EXPECT_NEAR(seen.ended[0].x, 120, 1);
    ASSERT_EQ(seen.released.size(), 1u);
    // Escape reaches the game as the back key, and its release is what the listener records.
    EXPECT_EQ(seen.released[0], EventKeyboard::KeyCode::KEY_BACK);

    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("window.png")));
    EXPECT_EQ(shot.getWidth(), 720);
    EXPECT_EQ(shot.getHeight(), 960);
    // The centre pixel must have the layer's colour, which shows that the file holds the rendered
    // frame and not an empty window.
    EXPECT_EQ(shot.pixelAt(360, 480), packPixel(200, 30, 30, 255));
}

// A scene that notes each touch with its frame; in the window it also plays a person's hand, pushing
// mouse events into SDL's queue over several frames, as the X server would.
class HandApp : public Application {
public:
    explicit HandApp(bool hand) : hand_(hand) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // Reuses a view that is already in place, so the app works both with a host that supplies
        // one and with a host that leaves it to the app. The design size is set in either case, so
        // coordinates match.
        View* view = director->getView() ? director->getView() : View::create("HandApp", Size(720, 960));
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setView(view);
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma expression notes the touch and then returns true to claim it.
        touches->onTouchBegan = [this](Touch* t, Event*) { return note("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
            log.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " release " +
                          EventKeyboard::keyName(k));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        // Runs once per frame and pushes whatever belongs to that frame. The current frame's input
        // has already been read by then, so the events are seen in the next one.
        if (hand_) scene->schedule([](float) { pushHandFor(Director::getInstance()->getTotalFrames()); }, "hand");
        director->runWithScene(scene);
        return true;
    }
    std::vector<std::string> log;

private:
    // The hand's timetable, keyed by the director's frame number. Frames not listed push nothing,
    // which leaves gaps the recording has to preserve.
    static void pushHandFor(unsigned long frame) {
        auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
        auto motion = [](int x, int y) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
            return e;
        };
        if (frame == 4) push(motion(50, 60));  // a hover: no finger, nothing delivered
        if (frame == 5) push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
        // Two motions within one frame must arrive as two moves in the same order, not merged into
        // the last position.
        if (frame == 6) {
            push(motion(103, 211));
            push(motion(190, 290));
        }
        if (frame == 9) push(mouseButton(SDL_MOUSEBUTTONUP, 190, 290));
        // Sends a key release without a press. Backspace also counts as the back key, so this
        // gives a single release entry.
        if (frame == 11) {
            SDL_Event up{};
            up.type = SDL_KEYUP;
            up.key.keysym.sym = SDLK_BACKSPACE;
            push(up);
        }
    }
    // Writes the frame, phase and design position in the same layout as the recorder's text. The
    // %g format prints whole coordinates without decimals, as in "6 began 100 920".
    void note(const char* phase, Touch* t) {
        char line[96];
        std::snprintf(line, sizeof line, "%lu %s %g %g", Director::getInstance()->getTotalFrames(), phase,
                      t->getLocation().x, t->getLocation().y);
        log.push_back(line);
    }
    bool hand_;
};

// Runs the app in a window while recording its input, then feeds the recording to a second
// instance under the headless host. The logs must agree in both frame numbers and positions.
TEST(SdlHost, AWindowSessionRecordedReplaysHeadlessFrameForFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director::getInstance()->reset();
    ScriptRecorder recorder;
    std::vector<std::string> inWindow;
    {
        HandApp app(true);
        SceneRenderer renderer;
        renderer.install();
        SdlHost::Options options;
        // Leaves room after the last input, which is pushed in frame 11 and arrives in frame 12.
        options.frames = 14;
        options.recorder = &recorder;
        SdlHost host(app, renderer, options);
        ASSERT_EQ(host.run(), 0);
        // Copied out now, because the app and its log end with this block.
        inWindow = app.log;
        renderer.uninstall();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }
    // Pushed during frame N, the input arrives in frame N + 1, and the recording says so.
    EXPECT_EQ(inWindow, (std::vector<std::string>{"6 began 100 920", "7 moved 103 909", "7 moved 190 830",
                                                  "10 ended 190 830", "12 release back"}));
    EXPECT_EQ(recorder.text(), "6 began 100 920\n7 moved 103 909\n7 moved 190 830\n10 ended 190 830\n"
                               "12 release back\n");
    // Starts at -1 so that the zero checked below must have been written by the parser.
    int bad = -1;
    const std::vector<ScriptEvent> script = parseScript(recorder.text("from the window"), &bad);
    EXPECT_EQ(bad, 0);

    // With the hand switched off this app pushes no events, so everything it logs comes from the
    // script.
    HandApp app(false);
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    host.setScript(script);
    // The same number of frames as the window session, so an event arriving late or twice would
    // show up as a difference.
    host.run(14);
    EXPECT_EQ(app.log, inWindow);
    // Clears the scene while the app its listeners capture is still alive.
    Director::getInstance()->reset();
    AutoreleasePool::getInstance().clear();
}

}  // namespace
