#pragma once
// A picture widget: a file or a sprite frame, stretched or nine-sliced to its size.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& imageName, TextureResType type);

    // Shows another picture; without a size of its own the widget takes the picture's size.
    void loadTexture(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return image_.name(); }
    TextureResType getTextureType() const { return image_.type(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return image_.isScale9Enabled(); }
    void setCapInsets(float left, float top, float right, float bottom) { image_.setInsets(left, top, right, bottom); }
    Rect getCapInsets() const { return image_.getCapInsets(); }
    Size getPictureSize() const { return image_.pictureSize(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    ImageRenderer image_;
};

}  // namespace eng::ui
