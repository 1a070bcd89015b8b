#pragma once
// A TMX tile layer as plain data: one gid per cell, flip flags split off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/TmxLayerCommon.h"

namespace eng {

// The flag bits Tiled stores in the top of a 32-bit gid.
namespace TmxFlip {
constexpr uint32_t Horizontal = 0x80000000u;
constexpr uint32_t Vertical = 0x40000000u;
constexpr uint32_t Diagonal = 0x20000000u;   // x/y swapped: how 90-degree rotations are stored
constexpr uint32_t Hexagonal120 = 0x10000000u;
constexpr uint32_t All = 0xF0000000u;
}  // namespace TmxFlip

struct TmxTileLayer : TmxLayerCommon {
    int width = 0;                     // cells
    int height = 0;
    int originX = 0;                   // the top-left cell's tile coordinates: 0 except on infinite maps
    int originY = 0;
    std::string tintColor;
    // Row by row from the top-left, width * height entries: the gid with the flag bits cleared
    // (0 is an empty cell; gids beyond every tileset are kept as numbers) ...
    std::vector<uint32_t> gids;
    // ... and the flag bits of each cell (TmxFlip values), same indexing.
    std::vector<uint32_t> flags;

    // Gid at layer cell (x, y), y counted from the top row; 0 outside the layer.
    uint32_t gidAt(int x, int y) const;
    uint32_t flagsAt(int x, int y) const;
};

}  // namespace eng
