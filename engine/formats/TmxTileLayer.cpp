/*
 * Finds a cell's gid or flip flags by row-major index (width 10, cell (3, 2): entry 23), giving 0
 * outside the layer or past a short array.
 */
#include "engine/formats/TmxTileLayer.h"

namespace eng {

uint32_t TmxTileLayer::gidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = static_cast<size_t>(y) * width + x;
    return i < gids.size() ? gids[i] : 0;
}

uint32_t TmxTileLayer::flagsAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = static_cast<size_t>(y) * width + x;
    return i < flags.size() ? flags[i] : 0;
}

}  // namespace eng
