#include "engine/formats/TmxTileset.h"

#include <algorithm>

namespace eng {

const TmxTile* TmxTileset::tile(int localId) const {
    const auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                                     [](const TmxTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

}  // namespace eng
