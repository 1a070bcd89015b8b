#pragma once
// A figure of sprite parts (bones) from registered armature data, animated by named movements.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/formats/ArmatureData.h"
#include "engine/scene/Node.h"
#include "engine/ui/ArmatureAnimation.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Armature : public Node {
public:
    // An armature registered with ArmatureDataManager; an unknown name is logged and gives an
    // armature without parts (never nullptr).
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    bool init() override { return init(""); }

    const std::string& getArmatureName() const { return name_; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // The part node of that bone name, nullptr when none.
    Sprite* getBone(const std::string& boneName) const;
    const ArmatureData* getArmatureData() const { return data_.get(); }

    // Same data, same movement playing at the same speed, same node state.
    Armature* clone() const;

    void onEnter() override;
    void update(float dt) override;

    // Puts every part back in its rest pose, then applies the movement at a frame.
    void applyMovementFrame(const ArmatureMovementData& movement, float frame);
    void resetPose();

private:
    struct Part {
        RefPtr<Sprite> sprite;
        const ArmatureBoneData* bone = nullptr;
        std::string shownFrame;
    };
    Part* part(const std::string& boneName);

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<Part> parts_;
    RefPtr<ArmatureAnimation> animation_;
};

}  // namespace eng::ui
