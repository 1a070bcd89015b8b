#pragma once
// A progress bar: the part of its picture from one end up to the percentage is shown.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };  // the end the bar grows from

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, TextureResType type = TextureResType::LOCAL,
                              float percentage = 0);
    bool init() override;
    bool init(const std::string& textureName, TextureResType type, float percentage);

    void loadTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
    // Clamped to 0..100; NaN reads as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    void setCapInsets(float left, float top, float right, float bottom) { image_.setInsets(left, top, right, bottom); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    ImageRenderer image_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
