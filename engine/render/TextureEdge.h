#pragma once
// What a filtered sample finds past the edge of a sprite frame's texels.
#include <cstdint>

namespace eng {

enum class TextureEdge : uint8_t {
    // Nothing: the picture fades out over half a texel beyond its edge, as a picture with a
    // transparent margin would. The default: sprites, glyphs, particles, anything drawn on its own.
    Transparent,
    // The edge texels repeat: pieces laid edge to edge (floor tiles, the board's outline, nine-slice
    // panels, tiled maps) meet without a seam at any scale or sub-pixel position.
    Clamp,
};

}  // namespace eng
