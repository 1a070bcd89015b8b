#pragma once
// The window's frame and how the design resolution is fitted into it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    // Fill the frame, keeping the aspect ratio; the side that does not fit is cropped.
    NO_BORDER,
    // Show all of the design, keeping the aspect ratio; bars fill the rest.
    SHOW_ALL,
    // Stretch the design to the frame.
    EXACT_FIT,
};

// Frame sizes are in window pixels; everything else in design units. Without a design resolution
// the design is the frame itself.
class View : public Ref {
public:
    static View* create(const std::string& title, const Size& frameSize);
    bool init(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Window pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area that is on screen, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lies in the window (pixels, y down; may extend past the frame).
    Rect getViewportRect() const;

    // Window pixel (y down) to design point (y up), and back.
    Vec2 windowToDesign(const Vec2& windowPoint) const;
    Vec2 designToWindow(const Vec2& designPoint) const;

private:
    void updateScale();

    std::string title_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    bool hasDesign_ = false;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace eng
