/*
 * Converts a parsed object group into value maps once, in init, and answers lookups from those
 * copies.
 */
#include "engine/nodes/TMXObjectGroup.h"

namespace eng {

TMXObjectGroup* TMXObjectGroup::create(const TmxObjectGroup& group, double mapPixelHeight) {
    return createAutoreleased<TMXObjectGroup>(group, mapPixelHeight);
}

bool TMXObjectGroup::init(const TmxObjectGroup& group, double mapPixelHeight) {
    name_ = group.name;
    objects_ = group.objectsAsValueMaps(mapPixelHeight);
    properties_ = group.properties;
    // The sign turns the file's y-down offset into y-up: 16 becomes -16.
    offset_ = Vec2(float(group.offsetX), float(-group.offsetY));
    return true;
}

ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    // Searches in stored order and returns a copy, so editing the result does not change the
    // group.
    for (const Value& object : objects_) {
        const ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        if (it != map.end() && it->second.asString() == name) return map;
    }
    return {};
}

Value TMXObjectGroup::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? Value() : it->second;
}

}  // namespace eng
