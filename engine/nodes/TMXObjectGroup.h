#pragma once
// An object group of a tiled map as the game reads it: objects as value maps, and properties.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/formats/TmxObjectGroup.h"

namespace eng {

// Each object is TmxObject::toValueMap: its properties plus "name", "type", "x", "y" (bottom edge,
// y up), "width", "height", and "points"/"polylinePoints" where it has them.
class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create(const TmxObjectGroup& group, double mapPixelHeight);
    bool init(const TmxObjectGroup& group, double mapPixelHeight);

    const std::string& getGroupName() const { return name_; }
    const ValueVector& getObjects() const { return objects_; }
    // The first object of that name; an empty map when none.
    ValueMap getObject(const std::string& name) const;
    const ValueMap& getProperties() const { return properties_; }
    Value getProperty(const std::string& name) const;
    // The group's offset, y up.
    const Vec2& getPositionOffset() const { return offset_; }

private:
    std::string name_;
    ValueVector objects_;
    ValueMap properties_;
    Vec2 offset_;
};

}  // namespace eng
