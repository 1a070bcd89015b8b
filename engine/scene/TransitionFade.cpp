/*
 * Runs a scene change as a scene of its own, with a coloured overlay as its child. The director
 * calls begin with the outgoing scene; update then adds up the time, calls swap once at half the
 * duration and finish at the end, which reports back to the director. Neither scene is a child of
 * the transition: it holds both by reference and visit draws the one getShownScene picks. If it is
 * torn down early, cleanup takes the running scene down instead.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

TransitionFade::OverlayFactory& overlayFactory() {
    static TransitionFade::OverlayFactory factory;
    return factory;
}

// Summed frame times can land just short of the half or the full duration. Both tests in update
// add this slack, so the swap and the end do not slip by a frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void TransitionFade::setOverlayFactory(OverlayFactory factory) { overlayFactory() = std::move(factory); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        logError("TransitionFade: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative or NaN duration also becomes 0; the first update then swaps and finishes in the
    // same call.
    duration_ = duration > 0 ? duration : 0;
    in_ = scene;
    color_ = color;
    return true;
}

TransitionFade::~TransitionFade() = default;

Scene* TransitionFade::getShownScene() const {
    if (swapped_ || !out_) return in_.get();
    return out_.get();
}

void TransitionFade::begin(Scene* outgoing) {
    out_ = outgoing;
    if (out_) out_->onExitTransitionDidStart();
    const Size size = Director::getInstance()->getWinSize();
    Node* overlay = overlayFactory() ? overlayFactory()(color_, size) : nullptr;
    if (!overlay) {
        overlay = Node::create();
        overlay->setContentSize(size);
        overlay->setColor(color_);
    }
    overlay->setOpacity(0);
    overlay_ = overlay;
    addChild(overlay, 1 << 30);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    elapsed_ = 0;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    const double half = duration_ / 2.0;
    if (!swapped_ && elapsed_ + kTimeEpsilon >= half) swap();
    double cover = 0;  // overlay opacity, 0..1
    // A zero duration would divide by zero below. With a duration of 2, elapsed 0.5 gives cover
    // 0.5 and opacity 128, and elapsed 1.5 gives the same on the way out.
    if (half <= 0) cover = 0;
    else if (!swapped_) cover = elapsed_ / half;
    else cover = 1.0 - (elapsed_ - half) / half;
    if (overlay_) overlay_->setOpacity(static_cast<uint8_t>(std::lround(255.0 * std::clamp(cover, 0.0, 1.0))));
    if (elapsed_ + kTimeEpsilon >= duration_) finish();
}

void TransitionFade::swap() {
    swapped_ = true;
    if (out_) {
        // The member is emptied before the exit callbacks, so while they run getOutScene returns
        // null and getShownScene the new scene.
        RefPtr<Scene> old = std::move(out_);
        out_ = nullptr;
        old->onExit();
        old->cleanup();
        // Freed at the end of the frame, when nothing on the stack can still point at it.
        old->retain();
        old->autorelease();
    }
    in_->onEnter();
}

void TransitionFade::finish() {
    finished_ = true;
    if (overlay_) overlay_->setOpacity(0);
    Director::getInstance()->transitionFinished(this);
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    // After finish the new scene belongs to the director as the running scene, so it must not be
    // exited here.
    if (finished_) return;
    // Torn down before the end (director reset): the scenes it holds leave with it.
    finished_ = true;
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    if (swapped_ && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (Scene* shown = getShownScene()) shown->visit(renderer, parentToWorld, parentDirty);
    Node::visit(renderer, parentToWorld, parentDirty);
}

}  // namespace eng
