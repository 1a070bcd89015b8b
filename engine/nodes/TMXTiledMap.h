#pragma once
// A tiled map (TMX) as a node: one TMXLayer child per tile layer, plus its object groups and
// properties.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/formats/TmxMap.h"
#include "engine/nodes/TMXLayer.h"
#include "engine/nodes/TMXObjectGroup.h"
#include "engine/scene/Node.h"

namespace eng {

// The content size is the map's size in pixels; layers are children in the file's drawing order
// (z 0, 1, ...) and named after their layers. A file that does not load gives an empty map node
// (logged), never a null pointer.
class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    // From a map already read (tests, tools).
    static TMXTiledMap* createWithMap(const TmxMap& map);
    bool initWithMap(const TmxMap& map);

    // In tiles.
    Size getMapSize() const { return mapSize_; }
    // In pixels.
    Size getTileSize() const { return tileSize_; }
    // nullptr when the map has no tile layer (object group) of that name.
    TMXLayer* getLayer(const std::string& name) const;
    TMXObjectGroup* getObjectGroup(const std::string& name) const;
    const RefVector<TMXObjectGroup*>& getObjectGroups() const { return objectGroups_; }
    const ValueMap& getProperties() const { return properties_; }
    // The map's property of that name; an empty value when none.
    Value getProperty(const std::string& name) const;

private:
    Size mapSize_;
    Size tileSize_;
    ValueMap properties_;
    RefVector<TMXObjectGroup*> objectGroups_;
};

}  // namespace eng
