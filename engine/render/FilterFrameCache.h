#pragma once
// Copies of sprite frames made ready for rotated filtering: framed by one texel of what lies past
// the frame's edge (nothing, or the edge texels again), so that every sample of a rotated quad
// reads its four texels without a bounds test. A sprite drawn frame after frame (an animated pet)
// is prepared once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureEdge.h"
#include "engine/render/TextureSampler.h"

namespace eng {

class FilterFrameCache {
public:
    struct Prepared {
        const Image* image = nullptr;  // the frame's (w + 2) x (h + 2) texels, border included
        uint64_t id = 0;               // what it holds, never a texture's contentId
        bool blocked = false;          // every entry it could replace was used after keepAfter
    };

    // The prepared copy of texels `bounds` of `texture` (whose contents are `content`), or an
    // empty Prepared when the frame is too large to keep.
    // Entries used after `keepAfter` (a clock() value) are not replaced: their pixels are still
    // to be read.
    Prepared prepare(uint64_t content, const Image& texture, const sample::TexelBounds& bounds, TextureEdge edge,
                     uint64_t keepAfter);
    uint64_t clock() const { return clock_; }

private:
    struct Entry {
        uint64_t content = 0;
        sample::TexelBounds bounds;
        TextureEdge edge = TextureEdge::Transparent;
        uint64_t id = 0;
        uint64_t lastUse = 0;
        Image image;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t clock_ = 0;
};

}  // namespace eng
