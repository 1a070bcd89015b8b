#pragma once
// A check box: a box picture with a cross over it while selected; a release inside toggles it.
#include <functional>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& box, const std::string& cross, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& box, const std::string& cross, TextureResType type);

    void loadTextures(const std::string& box, const std::string& boxPressed, const std::string& cross,
                      const std::string& boxDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Setting the state from code calls no callback.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // Called after a release inside toggled the state (after the touch callbacks).
    void addEventListener(const ccCheckBoxCallback& callback) { callback_ = callback; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void releaseUpEvent() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    ImageRenderer box_, boxPressed_, boxDisabled_, cross_, crossDisabled_;
    bool selected_ = false;
    ccCheckBoxCallback callback_;
};

}  // namespace eng::ui
