// Arbitrary bytes through the TMX loader, then the look-ups the map node and the game make.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/formats/TmxLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::TmxMap map = eng::TmxLoader::loadString(fuzz::text(data, size), "", "fuzz");
    fuzz::forgetFileNames();  // tilesets, templates and pictures the input names
    if (map.empty()) return 0;
    for (const auto& layer : map.tileLayers) {
        // Every cell, and one step past each edge.
        for (int y = -1; y <= layer.height; ++y)
            for (int x = -1; x <= layer.width; ++x) (void)map.tilesetForGid(layer.gidAt(x, y) | layer.flagsAt(x, y));
    }
    for (const auto& group : map.objectGroups) (void)group.objectsAsValueMaps(map.pixelHeight());
    for (const auto& tileset : map.tilesets) (void)tileset.tile(0);
    return 0;
}
