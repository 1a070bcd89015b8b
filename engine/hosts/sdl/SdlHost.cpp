/*
 * Runs the application in an SDL window with mouse, keyboard and scripted input. run starts SDL,
 * launches the application, opens the window and then loops: poll events, play the script, step
 * the director, draw the renderer's framebuffer, save any screenshots, show the picture and wait.
 * Live and scripted input both go through one HostInput, tagged with the number of the frame that
 * will receive them. Impl holds the SDL handles and the frame counter that these steps share.
 */
#include "engine/hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/HostInput.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/View.h"

namespace eng {

struct SdlHost::Impl {
    // The application and renderer are only referenced, so both must outlive the host.
    Application& app;
    SceneRenderer& renderer;
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Frame size in pixels, set by openWindow and kept when the user resizes the window; the
    // texture, the upload and the screenshots all rely on it.
    int width = 0, height = 0;
    int frame = 0;  // the last frame run
    ScriptPlayer player;
    HostInput input;
    // True between a Began and its Ended or Cancelled. It makes the left button act as a single
    // finger, so moves without a press are ignored and a release with no press sends nothing.
    bool fingerDown = false;
    bool quit = false;

    Impl(Application& a, SceneRenderer& r, Options o) : app(a), renderer(r), options(std::move(o)) {
        input.setRecorder(options.recorder);
        // The script is moved out, so options.script must not be read after this.
        player.setScript(std::move(options.script));
    }
    ~Impl() {
        // Goes from the dependent object to its owner: texture, renderer, window, then the
        // subsystems. The null tests cover an openWindow that failed halfway or never ran.
        if (texture) SDL_DestroyTexture(texture);
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The rest of SDL (its D-Bus connection, hints) goes too, unless audio still uses it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool openWindow();
    void handle(const SDL_Event& e);
    void present();
    bool saveWindow(const std::string& path);
    // With folder "shots/" frame 12 gives "shots/shot-12.png"; an empty folder gives "shot-12.png"
    // in the working directory. The host's constructor has added the closing slash.
    std::string shotPath() const {
        return options.screenshotFolder + "shot-" + std::to_string(frame) + ".png";
    }
};

namespace {

EventKeyboard::KeyCode keyFor(SDL_Keycode key) {
    using K = EventKeyboard::KeyCode;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return K::KEY_BACK;
        // SDL names this key "Return", so the lookup by name below would ask for "return" instead
        // of "enter".
        case SDLK_RETURN: return EventKeyboard::keyFromName("enter");
        case SDLK_F12: return K::KEY_F12;
        case SDLK_p: return K::KEY_P;
        default: break;
    }
    const char* name = SDL_GetKeyName(key);
    std::string lower;
    // The cast matters: tolower is undefined for the negative values a plain char can hold in
    // non-ASCII names.
    for (const char* c = name; c && *c; ++c) lower += char(std::tolower(static_cast<unsigned char>(*c)));
    return EventKeyboard::keyFromName(lower.c_str());
}

}  // namespace

SdlHost::SdlHost(Application& app, SceneRenderer& renderer, Options options)
    : impl_(std::make_unique<Impl>(app, renderer, std::move(options))) {
    // The emptiness test must come first, since back() on an empty string is undefined.
    if (!impl_->options.screenshotFolder.empty() && impl_->options.screenshotFolder.back() != '/') {
        impl_->options.screenshotFolder += '/';
    }
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
SdlHost::~SdlHost() = default;

bool SdlHost::Impl::openWindow() {
    Director* director = Director::getInstance();
    // The default view is a fallback for an application that set none while launching, so this has
    // to run after the launch.
    if (!director->getView()) director->setView(View::create("Game", Size(720, 960)));
    View* view = director->getView();
    // Rounds to the nearest pixel, 719.6 to 720, and keeps at least 1 so that a texture can be
    // made.
    width = std::max(1, int(view->getFrameSize().width + 0.5f));
    height = std::max(1, int(view->getFrameSize().height + 0.5f));
    window = SDL_CreateWindow(view->getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        logError("SdlHost: cannot open a window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing where no accelerated renderer is available. A renderer or
    // texture failure leaves the window in place for the destructor to free.
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        logError("SdlHost: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    // The frame keeps its aspect in a resized window, and mouse positions come back in frame pixels.
    SDL_RenderSetLogicalSize(sdlRenderer, width, height);
    // Must precede SDL_CreateTexture: SDL reads this hint when a texture is created, not when it
    // is drawn.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        logError("SdlHost: cannot make the frame texture: %s", SDL_GetError());
        return false;
    }
    // Copies the frame's pixels as they are; with blending, an alpha below 255 would let the black
    // clear colour show through.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlHost::Impl::handle(const SDL_Event& e) {
    using Phase = EventTouch::Phase;
    const int next = frame + 1;  // what arrives between frames is delivered in the next one
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !fingerDown) {
                fingerDown = true;
                input.touch(next, Phase::Began, Vec2(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown) input.touch(next, Phase::Moved, Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
                fingerDown = false;
                input.touch(next, Phase::Ended, Vec2(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat the key-down; only the first press and the release are
            // passed on.
            if (e.key.repeat) break;
            const bool pressed = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            // The shot is taken on release, and the key itself is still delivered to the
            // application below.
            if (!pressed && (key == SDLK_F12 || key == SDLK_p)) {
                const std::string path = shotPath();
                if (saveWindow(path)) log("SdlHost: screenshot %s", path.c_str());
                input.screenshot(frame);  // of the frame on show
            }
            input.key(next, keyFor(key), pressed);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                app.applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                app.applicationWillEnterForeground();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown) {
                // The release may go to another window, so the touch is cancelled now. With
                // fingerDown cleared, a release that does arrive later is ignored.
                fingerDown = false;
                input.touch(next, Phase::Cancelled, Vec2());
            }
            break;
        default: break;
    }
}

// Draws into the back buffer only; the picture appears when run calls SDL_RenderPresent, which
// leaves room for screenshots in between.
void SdlHost::Impl::present() {
    const Image& fb = renderer.framebuffer();
    // The row pitch and texture size assume this exact size, so a framebuffer of another size is
    // not uploaded and the texture keeps its last picture.
    if (fb.getWidth() == width && fb.getHeight() == height) {
        SDL_UpdateTexture(texture, nullptr, fb.getPixels(), width * 4);
    }
    // Black also fills the bars beside the frame when the window has a different aspect.
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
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
    const size_t slash = path.find_last_of('/');
    // The slash stays in the folder name: "shots/shot-12.png" gives "shots/". A bare file name
    // needs no folder.
    if (slash != std::string::npos) FileUtils::getInstance().createDirectory(path.substr(0, slash + 1));
    return image.saveToFile(path);
}

// Returns 1 when SDL, the application or the window cannot start, and 0 after a normal end.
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
    if (!m.openWindow()) return 1;

    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!m.quit && !director->isEndRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) m.handle(e);
        if (m.quit) break;
        // The counter now equals the frame number handle gave to the events just polled, so they
        // belong to the frame about to run.
        ++m.frame;
        const int scriptedShots = m.player.playFrame(m.frame, m.input);

        const Uint64 now = SDL_GetPerformanceCounter();
        // A fixed step, not the time that passed: the frame is the same step as in the headless
        // host, so a recording replays there. A slow machine slows the game rather than jumping it.
        if (director->isAnimating()) director->mainLoop(kHostFrameSeconds);
        // Runs even while the director's animation is stopped, so the window is still redrawn and
        // frames still count.
        m.present();
        for (const auto& [frame, path] : m.options.screenshots) {
            if (frame == m.frame && m.saveWindow(path)) log("SdlHost: screenshot of frame %d in %s", frame, path.c_str());
        }
        // The path depends only on the frame number, so several scripted shots in one frame need a
        // single save. Saving comes before SDL_RenderPresent, after which the back buffer's
        // content is undefined.
        if (scriptedShots > 0) m.saveWindow(m.shotPath());
        SDL_RenderPresent(m.sdlRenderer);
        // A limit of 0 means no limit. The test follows the present, so the last frame is still
        // shown.
        if (m.options.frames > 0 && m.frame >= m.options.frames) break;

        // Pace at the director's frame interval.
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        // With an interval of 1/60 s and 5 ms spent, 11.67 ms remain and the delay is cut to 11
        // ms. When the frame overran, wait is negative and the next one starts at once.
        const double wait = director->getAnimationInterval() - spent;
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
    }
    return 0;
}

}  // namespace eng
