/*
 * Keeps animations alive under their names in one shared map, from which they are looked up,
 * replaced or erased.
 */
#include "engine/nodes/AnimationCache.h"

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();  // never destroyed: animations outlive static teardown
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Adding null removes the name, so the map holds no null entries and getAnimation() returns
    // nullptr only for unknown names.
    if (!animation) {
        animations_.erase(name);
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

}  // namespace eng
