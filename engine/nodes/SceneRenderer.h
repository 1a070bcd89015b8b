#pragma once
// Gives the director its drawing: each frame the running scene is drawn into a framebuffer of the
// view's frame size, which the host shows (window) or saves (screenshots).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderHook.h"

namespace eng {

class Scene;

class SceneRenderer : public FrameDrawer {
public:
    using CaptureCallback = std::function<void(bool succeeded, const std::string& outputFile)>;

    SceneRenderer();
    ~SceneRenderer() override;

    // Installs this renderer as the director's frame drawer (and the target of captureScreen).
    void install();
    void uninstall();
    // The installed renderer, nullptr when none.
    static SceneRenderer* getCurrent();

    // Clears to the clear colour, draws the scene through the visible area of the director's view
    // and runs the captures asked for since the last frame.
    void drawFrame(Scene& scene) override;

    // The last frame drawn (rows top first, the view's frame size).
    const Image& framebuffer() const { return framebuffer_; }
    Renderer& renderer() { return renderer_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // Off: frames are not drawn at all (runs that only need the rules, animations and Hud, such as
    // the level bot's); captures asked for then fail, with a log line. On by default.
    void setRasterizing(bool on) { rasterizing_ = on; }
    bool isRasterizing() const { return rasterizing_; }
    unsigned long framesDrawn() const { return framesDrawn_; }

    // Writes the last frame as a PNG at that full path; false (logged) when there is none or the
    // file cannot be written.
    bool saveScreenshot(const std::string& fullPath) const;
    // Writes the next frame once drawn and then calls back.
    void requestCapture(const std::string& fullPath, CaptureCallback callback);

private:
    struct PendingCapture {
        std::string path;
        CaptureCallback callback;
    };
    Image framebuffer_;
    Renderer renderer_;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<PendingCapture> captures_;
    unsigned long framesDrawn_ = 0;
    bool rasterizing_ = true;
};

namespace utils {
// Saves the screen as a PNG once the next frame is drawn, then calls back with the result and the
// file's full path. A relative name goes into the writable folder. Without an installed renderer
// the callback is told of the failure at once.
void captureScreen(const SceneRenderer::CaptureCallback& afterCaptured, const std::string& filename);
}  // namespace utils

}  // namespace eng
