/*
 * Finds a tile's entry by id and counts how many tiles fit along a picture side.
 */
#include "engine/formats/TmxTileset.h"

#include <algorithm>

namespace eng {

const TmxTile* TmxTileset::tile(int localId) const {
    // Binary search: tiles must be sorted by id, and of duplicates the first is returned.
    const auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                                     [](const TmxTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

int tmxTilesAcross(int pixels, int tileSize, int margin, int spacing) {
    const long long step = static_cast<long long>(tileSize) + spacing;
    if (tileSize <= 0 || spacing < 0 || step <= 0) return 0;
    // Adding one spacing makes up for the last tile having none: 101 pixels, tile 32, margin 1,
    // spacing 2 give 102 / 34 = 3.
    const long long across = (static_cast<long long>(pixels) - margin + spacing) / step;
    return static_cast<int>(std::clamp<long long>(across, 0, 0x0FFFFFFF));
}

}  // namespace eng
