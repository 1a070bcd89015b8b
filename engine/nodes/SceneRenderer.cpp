/*
 * Draws a scene into a picture in memory on each drawFrame() and serves screenshot requests from
 * it. install() makes one renderer current and hands it to the director, and captureScreen() finds
 * it through the same pointer. Requests wait in captures_ until a later drawFrame() saves the
 * finished picture, or reports failure when rasterizing is off. saveScreenshot() does not wait and
 * writes the last picture at once.
 */
#include "engine/nodes/SceneRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace eng {
namespace {
// The renderer installed last, not owned. The destructor goes through uninstall(), so the pointer
// does not outlive its object.
SceneRenderer* g_current = nullptr;
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() { uninstall(); }

void SceneRenderer::install() {
    g_current = this;
    Director::getInstance()->setFrameDrawer(this);
}

void SceneRenderer::uninstall() {
    // A renderer that another one has replaced must leave both the pointer and the director alone.
    if (g_current != this) return;
    g_current = nullptr;
    Director* director = Director::getInstance();
    // Tested separately because the director's drawer can also be set without install().
    if (director->getFrameDrawer() == this) director->setFrameDrawer(nullptr);
}

SceneRenderer* SceneRenderer::getCurrent() { return g_current; }

void SceneRenderer::drawFrame(Scene& scene) {
    if (!rasterizing_) {
        std::vector<PendingCapture> captures;
        // Emptied before the callbacks run, so one that calls requestCapture() queues for the next
        // frame instead of growing the list being walked.
        captures.swap(captures_);
        for (PendingCapture& capture : captures) {
            logError("SceneRenderer: drawing is off; \"%s\" not captured", capture.path.c_str());
            if (capture.callback) capture.callback(false, capture.path);
        }
        return;
    }
    Director* director = Director::getInstance();
    const View* view = director->getView();
    // This return and the one for a framebuffer that cannot be made leave the requests queued for
    // a later frame.
    if (!view) return;
    const Size frame = view->getFrameSize();
    const int w = int(frame.width + 0.5f), h = int(frame.height + 0.5f);
    // The picture is made anew only when the rounded size changes; 799.6 counts as 800.
    if (framebuffer_.getWidth() != w || framebuffer_.getHeight() != h) {
        if (!framebuffer_.initWithSize(w, h)) return;
    }
    const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    renderer_.beginFrame(framebuffer_.surface(), Viewport::worldToPixel(visible, w, h));
    // Drawn in bands of rows, each kept in the cache while every shape's rows in it are drawn.
    renderer_.beginBatch();
    renderer_.clear(clearColor_);
    scene.visit(renderer_, AffineTransform::IDENTITY, true);
    renderer_.endBatch();
    ++framesDrawn_;

    // Captures come after endBatch(), since the batch may hold shapes back until then.
    std::vector<PendingCapture> captures;
    captures.swap(captures_);
    for (PendingCapture& capture : captures) {
        const bool ok = framebuffer_.saveToFile(capture.path);
        if (capture.callback) capture.callback(ok, capture.path);
    }
}

bool SceneRenderer::saveScreenshot(const std::string& fullPath) const {
    if (framebuffer_.isEmpty()) {
        logError("SceneRenderer: no frame drawn yet for \"%s\"", fullPath.c_str());
        return false;
    }
    return framebuffer_.saveToFile(fullPath);
}

void SceneRenderer::requestCapture(const std::string& fullPath, CaptureCallback callback) {
    captures_.push_back({fullPath, std::move(callback)});
}

namespace utils {

void captureScreen(const SceneRenderer::CaptureCallback& afterCaptured, const std::string& filename) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.isAbsolutePath(filename) ? filename : files.getWritablePath() + filename;
    SceneRenderer* renderer = SceneRenderer::getCurrent();
    if (!renderer) {
        logError("captureScreen: no renderer is drawing the screen");
        if (afterCaptured) afterCaptured(false, path);
        return;
    }
    renderer->requestCapture(path, afterCaptured);
}

}  // namespace utils

}  // namespace eng
