/*
 * Builds a node tree from a parsed map: create reads the file, and initWithMap adds a TMXLayer
 * child for each tile layer and keeps the object groups in a list of their own, since they are not
 * nodes. getLayer searches the live children, so a layer removed from the node is no longer found.
 */
#include "engine/nodes/TMXTiledMap.h"
#include <algorithm>


#include "engine/base/Log.h"
#include "engine/formats/TmxLoader.h"

namespace eng {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TmxMap map = TmxLoader::loadFile(tmxFile);
    if (map.empty()) logError("TMXTiledMap: \"%s\" did not load; the map node is empty", tmxFile.c_str());
    return createWithMap(map);
}

TMXTiledMap* TMXTiledMap::createWithMap(const TmxMap& map) {
    TMXTiledMap* node = createAutoreleased<TMXTiledMap>();
    if (node) node->initWithMap(map);
    return node;
}

bool TMXTiledMap::initWithMap(const TmxMap& map) {
    if (map.empty()) return true;
    mapSize_ = Size(float(map.width), float(map.height));
    tileSize_ = Size(float(map.tileWidth), float(map.tileHeight));
    properties_ = map.properties;
    setContentSize(Size(float(map.pixelWidth()), float(map.pixelHeight())));
    // Pointers into map are sorted instead of the layers themselves, which avoids copying their
    // cells; they are used only during this call.
    std::vector<const TmxTileLayer*> layers;
    for (const TmxTileLayer& layer : map.tileLayers) layers.push_back(&layer);
    // The stable sort keeps layers of equal drawIndex in their listed order.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const TmxTileLayer* a, const TmxTileLayer* b) { return a->drawIndex < b->drawIndex; });
    int z = 0;
    for (const TmxTileLayer* layer : layers) {
        TMXLayer* node = TMXLayer::create(map, *layer);
        if (!node) continue;
        // z counts the layers actually added, so draw indices 0, 3 and 5 become z 0, 1 and 2.
        addChild(node, z++, layer->name);
    }
    for (const TmxObjectGroup& group : map.objectGroups)
        if (TMXObjectGroup* g = TMXObjectGroup::create(group, map.pixelHeight())) objectGroups_.pushBack(g);
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    // The cast passes over children that are not layers; of two layers with one name, the first
    // child wins.
    for (Node* child : getChildren())
        if (auto* layer = dynamic_cast<TMXLayer*>(child); layer && layer->getLayerName() == name) return layer;
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (TMXObjectGroup* g : objectGroups_)
        if (g->getGroupName() == name) return g;
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? Value() : it->second;
}

}  // namespace eng
