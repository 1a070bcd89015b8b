#pragma once
// A scene change through a colour: the old scene fades to the colour, the new one fades in from it.
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace eng {

// Given to Director::replaceScene. Over the first half of the duration an overlay of the colour
// covers the old scene; at the middle the old scene exits (onExit, cleanup) and the new one enters
// (onEnter); over the second half the overlay uncovers it; at the end the new scene becomes the
// running scene (onEnterTransitionDidFinish) and the transition and the old scene are freed.
// Input is dropped while the transition runs.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool init(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;

    // Makes the overlay node; the render layer installs one that draws a colour. Without one the
    // overlay is a plain node whose colour and opacity are animated but not drawn.
    using OverlayFactory = std::function<Node*(const Color3B& color, const Size& size)>;
    static void setOverlayFactory(OverlayFactory factory);

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    Node* getOverlay() const { return overlay_; }
    // The old scene until the middle, then the new one: what the game sees as the running scene.
    Scene* getShownScene() const;
    bool hasSwapped() const { return swapped_; }

    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    friend class Director;
    // Called by the director when the transition becomes the running scene.
    void begin(Scene* outgoing);
    void swap();
    void finish();

    float duration_ = 0;
    Color3B color_;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Node* overlay_ = nullptr;
    double elapsed_ = 0;
    bool swapped_ = false;
    bool finished_ = false;
};

}  // namespace eng
