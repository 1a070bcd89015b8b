#pragma once
// Frame animations by name, shared by the whole game.
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Animation.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Stores (retains) the animation under the name, replacing what was there.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { animations_.clear(); }
    size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
