/*
 * Renders font glyphs with FreeType on first use and packs them into texture pages. get() shares
 * one cache per font file, pixel size and outline; init() loads the face and sets its size once,
 * and the later calls rely on that size. glyph() renders a code point, widens it for an outline,
 * asks place() for a spot, writes the pixels there and remembers the result. kerning() only reads
 * the face.
 */
#include "engine/nodes/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

FT_Library freeType() {
    // Started once, on first use; a failed start is remembered too and not tried again. The
    // library is not shut down here, so faces freed at program exit still have it.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            logError("Label: FreeType did not start; TTF labels stay empty");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return library;
}

using CacheKey = std::tuple<std::string, int, int>;
std::map<CacheKey, RefPtr<GlyphCache>>& glyphCaches() {
    static std::map<CacheKey, RefPtr<GlyphCache>> cache;
    return cache;
}

// Grows a coverage bitmap by `radius` pixels (round pen), for outlines.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& src, int w, int h, int radius, int* outW, int* outH) {
    // Each output pixel takes the strongest coverage found within the radius. The result grows on
    // all four sides: 10 x 12 at radius 2 becomes 14 x 16.
    const int W = w + 2 * radius, H = h + 2 * radius;
    std::vector<uint8_t> dst(size_t(W) * H, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint8_t best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                // Subtracting the radius turns output coordinates into source ones; those outside
                // the source count as empty.
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= h) continue;
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Keeps the pen round: radius 1 covers the pixel and its four direct
                    // neighbours, not the diagonals.
                    if (dx * dx + dy * dy > radius * radius) continue;
                    const int sx = x - radius + dx;
                    if (sx < 0 || sx >= w) continue;
                    best = std::max(best, src[size_t(sy) * w + sx]);
                }
            }
            dst[size_t(y) * W + x] = best;
        }
    }
    *outW = W;
    *outH = H;
    return dst;
}

}  // namespace

struct GlyphCache::Face {
    std::string bytes;  // FreeType reads the face from this memory for as long as it lives
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face is closed while its
    // bytes still exist.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

GlyphCache* GlyphCache::get(const std::string& fontFile, int pixelSize, int outline) {
    // Clamped before the key is built, so sizes beyond the limit share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    const std::string full = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (full.empty()) {
        logError("Label: font \"%s\" not found; the label stays empty", fontFile.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so different names for the same file share their glyphs.
    CacheKey key{full, pixelSize, outline};
    auto& cache = glyphCaches();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    GlyphCache* font = createAutoreleased<GlyphCache>(full, pixelSize, outline);
    if (!font) return nullptr;
    // The map's reference keeps the font beyond the autorelease. Failures are not stored, so the
    // next request tries again.
    cache[key] = font;
    return font;
}

// Drops only the map's references; a cache still retained elsewhere lives on, while the next get()
// builds a new one.
void GlyphCache::purgeCache() { glyphCaches().clear(); }

bool GlyphCache::init(const std::string& fullPath, int pixelSize, int outline) {
    FT_Library lib = freeType();
    if (!lib) return false;
    face_ = std::make_unique<Face>();
    bool ok = false;
    face_->bytes = FileUtils::getInstance().getStringFromFile(fullPath, 32u * 1024 * 1024, &ok);
    if (!ok || face_->bytes.empty() ||
        FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(face_->bytes.data()), FT_Long(face_->bytes.size()),
                           0, &face_->face) != 0) {
        logError("Label: \"%s\" is not a font FreeType can read; the label stays empty", fullPath.c_str());
        face_.reset();
        return false;
    }
    FT_Select_Charmap(face_->face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(face_->face, 0, FT_UInt(pixelSize)) != 0) {
        logError("Label: \"%s\" has no size %d; the label stays empty", fullPath.c_str(), pixelSize);
        face_.reset();
        return false;
    }
    outline_ = outline;
    const FT_Size_Metrics& m = face_->face->size->metrics;
    // FreeType measures in 1/64 pixel: 1184 is 18.5 pixels.
    ascender_ = float(m.ascender) / 64.f;
    lineHeight_ = float(m.height) / 64.f;
    return true;
}

// Fills pages in rows from the top, each as high as its tallest glyph. A successful result always
// lies on the last page, which glyph() relies on; earlier pages are not revisited. Returns false
// only for a glyph larger than a page.
bool GlyphCache::place(int width, int height, int* x, int* y) {
    if (width > kAtlasSize || height > kAtlasSize) return false;
    if (pages_.empty() || shelfX_ + width > kAtlasSize) {
        shelfX_ = 0;
        // Starts a new row one texel below the tallest glyph: a row at y = 0 with height 30 is
        // followed by one at y = 31.
        shelfY_ += shelfHeight_ + (pages_.empty() ? 0 : 1);
        shelfHeight_ = 0;
    }
    // Checked after the row change, since that may have moved the glyph past the bottom. A taller
    // glyph can also overflow in the middle of a row.
    if (pages_.empty() || shelfY_ + height > kAtlasSize) {
        Texture2D* page = Texture2D::create();
        page->initWithSize(kAtlasSize, kAtlasSize);
        pages_.emplace_back(page);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    *x = shelfX_;
    *y = shelfY_;
    shelfX_ += width + 1;  // one clear texel between glyphs so bilinear sampling does not bleed
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const LabelGlyph* GlyphCache::glyph(uint32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return &found->second;
    if (!face_) return nullptr;
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 means the font lacks the character. A space goes on regardless, so that it still
    // gets an advance.
    if (index == 0 && codePoint != ' ') return nullptr;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;

    LabelGlyph g;
    g.xAdvance = float(slot->advance.x) / 64.f;
    int w = int(bm.width), h = int(bm.rows);
    std::vector<uint8_t> coverage(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which can differ from the width.
        const uint8_t* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < w; ++x) {
            // Monochrome bitmaps pack eight pixels to a byte, highest bit first: x = 10 is bit 5
            // of byte 1. Other bitmaps are read as one coverage byte per pixel.
            coverage[size_t(y) * w + x] =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
        }
    }
    int left = slot->bitmap_left, top = slot->bitmap_top;
    if (outline_ > 0 && w > 0 && h > 0) {
        coverage = dilate(coverage, w, h, outline_, &w, &h);
        // The outline adds pixels on each side, so the bitmap starts further left and higher; the
        // advance stays the same.
        left -= outline_;
        top += outline_;
    }
    g.xOffset = float(left);
    // FreeType counts top upwards from the baseline, while yOffset runs down from the ascender
    // line: ascender 20 and top 15 give 5.
    g.yOffset = ascender_ - float(top);
    int ax = 0, ay = 0;
    // A glyph without pixels, such as a space, or too large for a page is still stored, with its
    // advance but no texture.
    if (w > 0 && h > 0 && place(w, h, &ax, &ay)) {
        Texture2D* page = pages_.back().get();
        Surface s = page->surface();
        for (int y = 0; y < h; ++y) {
            Pixel* row = s.row(ay + y) + ax;
            for (int x = 0; x < w; ++x) {
                const uint32_t a = coverage[size_t(y) * w + x];
                row[x] = packPixel(a, a, a, a);  // premultiplied white
            }
        }
        // No pixelsChanged(): it only recomputes whether the page is fully opaque, and a page with
        // clear texels between its glyphs never is; rescanning 512 x 512 per glyph is waste.
        g.texture = page;
        g.textureRect = Rect(float(ax), float(ay), float(w), float(h));
    }
    return &glyphs_.emplace(codePoint, g).first->second;
}

// Returns the adjustment between two characters in pixels, usually negative: -128 units are -2.
// Without a face, a kerning table or a successful lookup it is 0.
float GlyphCache::kerning(uint32_t first, uint32_t second) const {
    if (!face_ || !FT_HAS_KERNING(face_->face)) return 0;
    FT_Vector k{};
    const FT_UInt a = FT_Get_Char_Index(face_->face, first), b = FT_Get_Char_Index(face_->face, second);
    if (FT_Get_Kerning(face_->face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return float(k.x) / 64.f;
}

}  // namespace eng
