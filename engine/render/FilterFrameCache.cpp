/*
 * Makes copies of texture regions with a one-texel border and keeps recent ones for reuse. A call
 * first looks for an entry with the same content number, bounds and edge mode, and on a miss fills
 * a new entry or the least recently used one. A running clock dates each use and gives each new
 * copy its own id.
 */
#include "engine/render/FilterFrameCache.h"

#include <algorithm>


namespace eng {
namespace {

// At most this many frames of at most this many texels each (6 MB in all).
constexpr size_t kEntries = 24;
constexpr size_t kEntryPixels = 258 * 258;
// Prepared frames' ids, apart from every texture's contentId.
constexpr uint64_t kPreparedContent = uint64_t(1) << 63;

}  // namespace

// A hit never looks at the texture again, so the same content number must mean the same pixels.
// The returned image pointer is good until its entry is refilled.
FilterFrameCache::Prepared FilterFrameCache::prepare(uint64_t content, const Image& texture,
                                                     const sample::TexelBounds& b, TextureEdge edge,
                                                     uint64_t keepAfter) {
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    // The limit includes the border: 256 by 256 just fits, while 257 by 257 needs 67081 texels and
    // is refused.
    if (w <= 0 || h <= 0 || size_t(w + 2) * size_t(h + 2) > kEntryPixels) return {};
    Entry* entry = nullptr;
    for (auto& candidate : entries_) {
        const Entry& c = *candidate;
        if (c.content == content && c.edge == edge && c.bounds.x0 == b.x0 && c.bounds.y0 == b.y0 &&
            c.bounds.x1 == b.x1 && c.bounds.y1 == b.y1) {
            entry = candidate.get();
            break;
        }
    }
    if (!entry) {
        if (entries_.size() < kEntries) {
            entries_.push_back(std::make_unique<Entry>());
            entry = entries_.back().get();
        } else {
            entry = std::min_element(entries_.begin(), entries_.end(), [](const auto& l, const auto& r) {
                        return l->lastUse < r->lastUse;
                    })->get();
            // This is the oldest entry, so if it was used after keepAfter, all of them were and
            // none may be overwritten.
            if (entry->lastUse > keepAfter) return {nullptr, 0, true};
        }
        entry->content = content;
        entry->bounds = b;
        entry->edge = edge;
        entry->id = kPreparedContent | ++clock_;
        const int stride = w + 2;
        if (!entry->image.initWithSize(stride, h + 2)) {
            entry->content = 0;
            entry->id = 0;
            return {};
        }
        Pixel* out = entry->image.getPixels();
        for (int y = 0; y < h; ++y) {
            Pixel* row = out + size_t(y + 1) * stride;
            const Pixel* in = texture.getPixels() + size_t(b.y0 + y) * texture.getWidth() + b.x0;
            std::copy(in, in + w, row + 1);
            row[0] = edge == TextureEdge::Clamp ? row[1] : 0;
            row[w + 1] = edge == TextureEdge::Clamp ? row[w] : 0;
        }
        // The border rows: nothing, or the first and last rows again (corners included).
        Pixel* top = out;
        Pixel* bottom = out + size_t(h + 1) * stride;
        if (edge == TextureEdge::Clamp) {
            // Runs after the loop because it copies whole bordered rows, which is what fills the
            // corners.
            std::copy(out + stride, out + 2 * size_t(stride), top);
            std::copy(out + size_t(h) * stride, out + size_t(h + 1) * stride, bottom);
        } else {
            std::fill(top, top + stride, Pixel(0));
            std::fill(bottom, bottom + stride, Pixel(0));
        }
    }
    entry->lastUse = ++clock_;
    return {&entry->image, entry->id};
}

}  // namespace eng
