/*
 * Looks up parts of a loaded map by linear scan, returning pointers into the map's own vectors,
 * valid until those change.
 */
#include "engine/formats/TmxMap.h"

namespace eng {

const TmxTileLayer* TmxMap::tileLayer(const std::string& name) const {
    for (const TmxTileLayer& l : tileLayers)
        if (l.name == name) return &l;
    return nullptr;
}

const TmxObjectGroup* TmxMap::objectGroup(const std::string& name) const {
    for (const TmxObjectGroup& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
    const TmxTileset* found = nullptr;
    if (gid == 0) return nullptr;
    // Scans on without relying on order: with firstGids 1 and 101, gid 150 gives the second.
    for (const TmxTileset& t : tilesets)
        if (t.firstGid <= gid && (!found || t.firstGid > found->firstGid)) found = &t;
    return found;
}

}  // namespace eng
