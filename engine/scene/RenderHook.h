#pragma once
// How a renderer plugs into the frame loop without the scene graph depending on it.

namespace eng {

class Scene;

// The director calls drawFrame once per frame, in the draw stage, with the scene to show. An
// implementation begins a frame, visits the scene with its root transform and ends the frame.
struct FrameDrawer {
    virtual ~FrameDrawer() = default;
    virtual void drawFrame(Scene& scene) = 0;
};

}  // namespace eng
