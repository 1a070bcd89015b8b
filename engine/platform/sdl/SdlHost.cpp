/*
 * Runs the application in a desktop window. run() starts SDL, lets the application launch, opens
 * the window at the size of the director's view, then repeats one frame: real events, scripted
 * events, the director's step, upload of the renderer's framebuffer, screenshots, presentation and
 * a pause to hold the frame rate. Touches and keys are queued on the director, for which the mouse
 * is a single finger. A frame counter, raised once per round, decides when scripted events and
 * screenshots are due.
 */
#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/View.h"

namespace eng {

// Owns the SDL objects but only refers to the application and the renderer, which must outlive
// run(). The pointers stay null until openWindow() fills them, so the destructor can clean up
// after a start that stopped half way.
struct SdlHost::Impl {
    Application& app;
    SceneRenderer& renderer;
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int frame = 0;
    size_t nextEvent = 0;
    bool fingerDown = false;
    bool quit = false;

    Impl(Application& a, SceneRenderer& r, Options o) : app(a), renderer(r), options(std::move(o)) {}
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The rest of SDL (its D-Bus connection, hints) goes too, unless audio still uses it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool openWindow();
    void handle(const SDL_Event& e);
    void injectScript();
    void present();
    bool saveWindow(const std::string& path);
    std::string shotPath() const {
        return options.screenshotFolder + "shot-" + std::to_string(frame) + ".png";
    }
};

namespace {

// Escape and Backspace stand in for the back key. Keys without a case are matched by SDL's name in
// lower case, so "Left" is looked up as "left"; Return has its own case because it is looked up as
// "enter".
EventKeyboard::KeyCode keyFor(SDL_Keycode key) {
    using K = EventKeyboard::KeyCode;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return K::KEY_BACK;
        case SDLK_RETURN: return EventKeyboard::keyFromName("enter");
        case SDLK_F12: return K::KEY_F12;
        case SDLK_p: return K::KEY_P;
        default: break;
    }
    const char* name = SDL_GetKeyName(key);
    std::string lower;
    for (const char* c = name; c && *c; ++c) lower += char(std::tolower(static_cast<unsigned char>(*c)));
    return EventKeyboard::keyFromName(lower.c_str());
}

}  // namespace

SdlHost::SdlHost(Application& app, SceneRenderer& renderer, Options options)
    : impl_(std::make_unique<Impl>(app, renderer, std::move(options))) {
    if (!impl_->options.screenshotFolder.empty() && impl_->options.screenshotFolder.back() != '/') {
        impl_->options.screenshotFolder += '/';
    }
    // injectScript() walks the script once from front to back, so it must be ordered by frame. The
    // stable sort keeps events of one frame in the order given, such as a touch that begins and
    // ends in the same frame.
    std::stable_sort(impl_->options.script.begin(), impl_->options.script.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

SdlHost::~SdlHost() = default;

bool SdlHost::Impl::openWindow() {
    Director* director = Director::getInstance();
    // A view the application set while launching is kept; the default is made only when there is
    // none.
    if (!director->getView()) director->setView(View::create("Game", Size(720, 960)));
    View* view = director->getView();
    // Rounds to the nearest pixel (719.6 gives 720) and never goes below 1.
    width = std::max(1, int(view->getFrameSize().width + 0.5f));
    height = std::max(1, int(view->getFrameSize().height + 0.5f));
    window = SDL_CreateWindow(view->getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        logError("SdlHost: cannot open a window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        logError("SdlHost: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    // The frame keeps its aspect in a resized window, and mouse positions come back in frame pixels.
    SDL_RenderSetLogicalSize(sdlRenderer, width, height);
    // SDL reads this hint when a texture is created, so it has to come before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        logError("SdlHost: cannot make the frame texture: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlHost::Impl::handle(const SDL_Event& e) {
    Director* director = Director::getInstance();
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // fingerDown keeps the touch sequence whole: one Began, moves only while held, then
            // one Ended or Cancelled.
            if (e.button.button == SDL_BUTTON_LEFT && !fingerDown) {
                fingerDown = true;
                director->queueTouch(EventTouch::Phase::Began, 0, Vec2(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown) director->queueTouch(EventTouch::Phase::Moved, 0, Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
                fingerDown = false;
                director->queueTouch(EventTouch::Phase::Ended, 0, Vec2(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool pressed = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            if (!pressed && (key == SDLK_F12 || key == SDLK_p)) {
                const std::string path = shotPath();
                if (saveWindow(path)) log("SdlHost: screenshot %s", path.c_str());
            }
            director->queueKey(keyFor(key), pressed);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                app.applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                app.applicationWillEnterForeground();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown) {
                // The button may be released where this window cannot see it, so the touch is
                // cancelled now; clearing the flag also keeps a later release from sending Ended.
                fingerDown = false;
                director->queueTouch(EventTouch::Phase::Cancelled, 0, Vec2());
            }
            break;
        default: break;
    }
}

void SdlHost::Impl::injectScript() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    while (nextEvent < options.script.size() && options.script[nextEvent].frame <= frame) {
        const ScriptEvent& ev = options.script[nextEvent++];
        // run() counts frames from 1, so only events with a frame below 1 are dropped here; later
        // ones are taken in their own frame.
        if (ev.frame < frame) continue;
        // Script points are in design coordinates, while the queue takes window positions like
        // those from the mouse.
        const Vec2 window = view ? view->designToWindow(ev.point) : ev.point;
        switch (ev.kind) {
            case ScriptEvent::TouchBegan: director->queueTouch(EventTouch::Phase::Began, 0, window); break;
            case ScriptEvent::TouchMoved: director->queueTouch(EventTouch::Phase::Moved, 0, window); break;
            case ScriptEvent::TouchEnded: director->queueTouch(EventTouch::Phase::Ended, 0, window); break;
            case ScriptEvent::TouchCancelled: director->queueTouch(EventTouch::Phase::Cancelled, 0, window); break;
            case ScriptEvent::KeyPressed: director->queueKey(EventKeyboard::KeyCode(ev.key), true); break;
            case ScriptEvent::KeyReleased: director->queueKey(EventKeyboard::KeyCode(ev.key), false); break;
            case ScriptEvent::Screenshot: break;  // taken after the frame is shown
        }
    }
}

void SdlHost::Impl::present() {
    const Image& fb = renderer.framebuffer();
    // The upload assumes rows as wide as the texture, so only a framebuffer of the same size is
    // taken; otherwise the texture keeps its last picture.
    if (fb.getWidth() == width && fb.getHeight() == height) {
        SDL_UpdateTexture(texture, nullptr, fb.getPixels(), width * 4);
    }
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    // Clearing paints the bars left beside the frame when the window has another aspect.
    SDL_RenderClear(sdlRenderer);
    SDL_RenderCopy(sdlRenderer, texture, nullptr, nullptr);
}

bool SdlHost::Impl::saveWindow(const std::string& path) {
    // What the window shows, read back at the frame's size.
    Image image;
    if (!image.initWithSize(width, height)) return false;
    if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.getPixels(), width * 4) != 0) {
        logError("SdlHost: cannot read the window back: %s", SDL_GetError());
        return false;
    }
    // The window is opaque; its read-back alpha may be undefined.
    for (int i = 0; i < width * height; ++i) image.getPixels()[i] |= 0xFF000000u;
    // Keeps the slash: "shots/a.png" creates "shots/". A bare file name needs no folder.
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) FileUtils::getInstance().createDirectory(path.substr(0, slash + 1));
    return image.saveToFile(path);
}

int SdlHost::run() {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("SdlHost: SDL cannot start: %s", SDL_GetError());
        return 1;
    }
    if (!m.app.applicationDidFinishLaunching()) {
        logError("SdlHost: the application did not finish launching");
        return 1;
    }
    // Comes after launching because the window takes its title and size from the view the
    // application may have set.
    if (!m.openWindow()) return 1;

    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!m.quit && !director->isEndRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) m.handle(e);
        if (m.quit) break;
        ++m.frame;
        m.injectScript();

        const Uint64 now = SDL_GetPerformanceCounter();
        // Real time, bounded so a stall (a debugger, a dragged window) does not jump the game.
        const float dt = float(std::min(0.1, double(now - last) / frequency));
        last = now;
        // The first frame gets the nominal interval, as no earlier frame exists to measure from.
        // While the director is not animating its step is skipped, but frames still count and are
        // shown.
        if (director->isAnimating()) director->mainLoop(m.frame == 1 ? float(director->getAnimationInterval()) : dt);
        m.present();
        // Pictures are read before SDL_RenderPresent, after which SDL leaves the back buffer's
        // contents undefined.
        for (const auto& [frame, path] : m.options.screenshots) {
            if (frame == m.frame && m.saveWindow(path)) log("SdlHost: screenshot of frame %d in %s", frame, path.c_str());
        }
        // injectScript() has already moved past these events, so the whole script is searched by
        // frame number.
        for (const ScriptEvent& ev : m.options.script) {
            if (ev.frame == m.frame && ev.kind == ScriptEvent::Screenshot) m.saveWindow(m.shotPath());
        }
        SDL_RenderPresent(m.sdlRenderer);
        // A limit of 0 or less means none; the check follows presentation, so the last frame is
        // still shown.
        if (m.options.frames > 0 && m.frame >= m.options.frames) break;

        // Pace at the director's frame interval.
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = director->getAnimationInterval() - spent;
        // With an interval of 1/60 s and 5 ms spent, 11.67 ms remain and 11 are requested. Waits
        // of a millisecond or less are skipped.
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
    }
    return 0;
}

}  // namespace eng
