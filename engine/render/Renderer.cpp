#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/TextureSampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

struct Renderer::Target {
    Surface surface;
    AffineTransform view;
    std::vector<uint8_t> stencil;  // one byte per pixel, allocated at the first clip
    struct Clip {
        int x0, y0, x1, y1;  // the pixels that may hold this clip's level
        bool skipped;        // beyond the nesting limit: drawn unclipped
    };
    std::vector<Clip> clips;
    int level = 0;  // the stencil value that lets drawing through (0: no clip)

    uint8_t* stencilRow(int y) { return stencil.data() + size_t(y) * surface.width; }
};

struct Renderer::ScaledBlock {
    uint64_t content = 0;
    Pixel tint = 0;
    TextureEdge edge = TextureEdge::Transparent;
    sample::TexelBounds bounds;
    sample::FixedGrid grid;
    int width = 0, height = 0;
    uint64_t lastUse = 0;
    std::vector<Pixel> pixels;
};

struct Renderer::SpanSource {
    enum class Filter { Solid, Direct, Nearest, Bilinear };
    Filter filter = Filter::Solid;
    const Image* image = nullptr;
    bool opaqueTexture = false;
    sample::TexelBounds bounds;
    TextureEdge edge = TextureEdge::Clamp;
    Pixel tint = 0xFFFFFFFFu;  // Bilinear: multiplies the texels before they are filtered
    AffineTransform pixelToTexel;
    int directDx = 0, directDy = 0;  // Direct: texel = pixel + (dx, dy)
    const Texture2D* texture = nullptr;
    uint64_t content = 0;  // what the image holds: the texture's contentId, or a tinted frame's id
    // Scale-only bilinear quads: every sample on one 16.16 grid anchored at the quad's first
    // covered pixel (gridX, gridY): (fu + dx * fdu, fv + dy * fdv). Every row and every path then
    // gives the same bytes, and quads a whole number of pixels apart the same samples.
    bool onGrid = false;
    sample::FixedGrid grid;
    int gridX = 0, gridY = 0;
    Pixel color = 0xFFFFFFFFu;       // premultiplied: the fill (Solid) or the modulation (textures)
    bool gradient = false;           // per-pixel colour: channel = base + dx * x + dy * y
    float base[4] = {}, dx[4] = {}, dy[4] = {};
    BlendFunc blend;
};

// What a batch holds until it is drawn: the sources of its shapes (copied, so they outlive the
// calls that made them), each shape's rows, and per band of rows the shapes that reach it, in the
// order they were drawn.
struct Renderer::Batch {
    struct Command {
        enum class Kind : uint8_t { Rect, Spans, Block, Clear, Covered } kind = Kind::Rect;
        bool direct = false;  // Rect and Spans: the untransformed-sprite fast path
        uint32_t source = 0;
        int y0 = 0, y1 = 0;
        int x0 = 0, x1 = 0;        // Rect and Block: the columns of every row
        uint32_t spans = 0;        // Spans: the first row's columns in `spans`
        const ScaledBlock* block = nullptr;
        Pixel color = 0;  // Block: the opacity and tint; Clear: the colour
    };
    std::vector<SpanSource> sources;
    std::vector<Command> commands;
    std::vector<std::pair<int, int>> spans;
    std::vector<std::vector<uint32_t>> bands;
    int bandRows = 32;
    int lastClear = -1;  // the latest clear, while nothing but shapes were drawn over it

    bool empty() const { return commands.empty(); }
    // An opaque copy over [x0, x1) x [y0, y1): a clear it hides entirely is not drawn (the
    // frame's clear under a full-screen background).
    void cover(int x0, int x1, int y0, int y1) {
        if (lastClear < 0) return;
        Command& c = commands[size_t(lastClear)];
        if (x0 <= c.x0 && x1 >= c.x1 && y0 <= c.y0 && y1 >= c.y1) {
            c.kind = Command::Kind::Covered;
            lastClear = -1;
        }
    }
    void add(const Command& c) {
        const uint32_t index = uint32_t(commands.size());
        commands.push_back(c);
        const int last = (c.y1 - 1) / bandRows;
        if (size_t(last) >= bands.size()) bands.resize(size_t(last) + 1);
        for (int b = c.y0 / bandRows; b <= last; ++b) bands[size_t(b)].push_back(index);
    }
};

namespace {

constexpr Pixel kIdentity = 0xFFFFFFFFu;
// A batch draws bands of about this many pixels (128 KB), which stay in the second-level cache.
constexpr int kBandPixels = 32 * 1024;
// The scaled-block cache: at most this many blocks of at most this many pixels (2 MB in all).
constexpr size_t kScaledBlocks = 32;
constexpr size_t kScaledBlockPixels = 128 * 128;

bool nearlyEqual(double a, double b, double eps = 1e-4) { return std::fabs(a - b) < eps; }

// Nearest sampling gives the exact texels when each pixel centre maps onto a texel centre through
// an unscaled mapping (translations, flips, quarter turns); bilinear otherwise.
void chooseFilter(const AffineTransform& m, int* filter, int* dx, int* dy) {
    const bool axis = nearlyEqual(m.b, 0) && nearlyEqual(m.c, 0) && nearlyEqual(std::fabs(m.a), 1) &&
                      nearlyEqual(std::fabs(m.d), 1);
    const bool quarter = nearlyEqual(m.a, 0) && nearlyEqual(m.d, 0) && nearlyEqual(std::fabs(m.b), 1) &&
                         nearlyEqual(std::fabs(m.c), 1);
    *filter = 2;  // bilinear
    if (!axis && !quarter) return;
    const double u = m.a * 0.5 + m.c * 0.5 + m.tx - 0.5;
    const double v = m.b * 0.5 + m.d * 0.5 + m.ty - 0.5;
    if (!nearlyEqual(u, std::round(u), 1e-3) || !nearlyEqual(v, std::round(v), 1e-3)) return;
    *filter = 1;  // nearest
    if (axis && m.a > 0 && m.d > 0) {
        *filter = 0;  // direct rows
        *dx = int(std::lround(m.tx));
        *dy = int(std::lround(m.ty));
    }
}

// The first x from `x` on (before x1) where (st[x] == value) != equal: the end of a run of
// stencil bytes that are (equal) or are not (!equal) the value. Sixteen bytes at a time.
int scanStencil(const uint8_t* st, int x, int x1, uint8_t value, bool equal) {
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi8(char(value));
    for (; x + 16 <= x1; x += 16) {
        int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(st + x)), v));
        if (equal) mask = ~mask & 0xFFFF;
        if (mask) return x + __builtin_ctz(unsigned(mask));
    }
#endif
    while (x < x1 && (st[x] == value) == equal) ++x;
    return x;
}

bool isVisibleBlend(BlendFunc blend) {
    return blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ADDITIVE;
}

}  // namespace

Renderer::Renderer() : batch_(std::make_unique<Batch>()) {}
Renderer::~Renderer() = default;

Renderer::Target& Renderer::top() { return *targets_[depth_ - 1]; }
const Renderer::Target& Renderer::top() const { return *targets_[depth_ - 1]; }

void Renderer::beginFrame(const Surface& target, const AffineTransform& worldToPixel) {
    if (depth_ > 0) flushBatch();
    batching_ = false;
    if (stencilWrite_.active) logError("Renderer: a frame began inside a clip's stencil");
    stencilWrite_ = StencilWrite();
    depth_ = 0;
    stats_ = Stats();
    pushTarget(target, worldToPixel);
}

void Renderer::pushTarget(const Surface& surface, const AffineTransform& worldToPixel) {
    if (depth_ > 0) flushBatch();
    if (depth_ == targets_.size()) targets_.push_back(std::make_unique<Target>());
    Target& t = *targets_[depth_++];
    if (t.surface.width != surface.width || t.surface.height != surface.height) t.stencil.clear();
    t.surface = surface;
    t.view = worldToPixel;
    t.clips.clear();
    t.level = 0;
    if (!t.stencil.empty()) std::fill(t.stencil.begin(), t.stencil.end(), uint8_t(0));
    const size_t width = size_t(std::max(surface.width, 1));
    if (scratch_.size() < width) {
        scratch_.resize(width);
        scratch2_.resize(width);
    }
}

void Renderer::popTarget() {
    if (depth_ <= 1) {
        logError("Renderer: popTarget without a pushed target");
        return;
    }
    flushBatch();
    if (!top().clips.empty()) logError("Renderer: a target was popped with %zu clips open", top().clips.size());
    --depth_;
}

const Surface& Renderer::target() const { return top().surface; }
const AffineTransform& Renderer::worldToPixel() const { return top().view; }

void Renderer::clear(Color4B color) {
    Target& t = top();
    const Pixel p = premultiply(color);
    if (batching_ && t.surface.width > 0 && t.surface.height > 0) {
        Batch::Command c;
        c.kind = Batch::Command::Kind::Clear;
        c.color = p;
        c.y0 = 0, c.y1 = t.surface.height, c.x0 = 0, c.x1 = t.surface.width;
        batch_->lastClear = int(batch_->commands.size());
        batch_->add(c);
    } else {
        for (int y = 0; y < t.surface.height; ++y) span::fill(t.surface.row(y), t.surface.width, p);
    }
    if (!t.stencil.empty()) std::fill(t.stencil.begin(), t.stencil.end(), uint8_t(t.level));
}

void Renderer::drawQuad(const QuadCommand& q) {
    if (depth_ == 0 || !q.texture || q.texture->getImage().isEmpty()) return;
    if (!stencilWrite_.active && q.color.a == 0 && isVisibleBlend(q.blend)) return;
    const Image& image = q.texture->getImage();
    Rect r = q.textureRect;
    bool rotated = q.rotated;
    if (r.size.width <= 0 || r.size.height <= 0) {
        r = Rect(0, 0, float(image.getWidth()), float(image.getHeight()));
        rotated = false;
    }
    const Size size = (q.size.width > 0 && q.size.height > 0) ? q.size : r.size;
    if (!(size.width > 0 && size.height > 0)) return;

    const float regionW = rotated ? r.size.height : r.size.width;
    const float regionH = rotated ? r.size.width : r.size.height;
    SpanSource src;
    src.image = &image;
    src.texture = q.texture;
    src.opaqueTexture = q.texture->isOpaque();
    src.edge = q.edge;
    src.content = q.texture->contentId();
    src.bounds.x0 = std::clamp(int(std::floor(r.origin.x)), 0, image.getWidth());
    src.bounds.y0 = std::clamp(int(std::floor(r.origin.y)), 0, image.getHeight());
    src.bounds.x1 = std::clamp(int(std::ceil(r.origin.x + regionW)), 0, image.getWidth());
    src.bounds.y1 = std::clamp(int(std::ceil(r.origin.y + regionH)), 0, image.getHeight());
    if (src.bounds.x0 >= src.bounds.x1 || src.bounds.y0 >= src.bounds.y1) return;

    // Local units to texels. Flips mirror the local coordinate first: lx' = fx * lx + ox.
    const float W = size.width, H = size.height;
    const float kx = r.size.width / W, ky = r.size.height / H;
    const float fx = q.flippedX ? -1.f : 1.f, ox = q.flippedX ? W : 0.f;
    const float fy = q.flippedY ? -1.f : 1.f, oy = q.flippedY ? H : 0.f;
    AffineTransform localToTexel;
    if (!rotated) {
        // u = x + kx * lx', v = y + ky * (H - ly')
        localToTexel = {kx * fx, 0, 0, -ky * fy, r.origin.x + kx * ox, r.origin.y + ky * (H - oy)};
    } else {
        // Turned clockwise in the atlas: the frame's left edge is the region's top row, its top
        // edge the region's right column. u = x + ky * ly', v = y + kx * lx'
        localToTexel = {0, kx * fx, ky * fy, 0, r.origin.x + ky * oy, r.origin.y + kx * ox};
    }

    const AffineTransform localToPixel = top().view.concat(q.toWorld);
    const double det = double(localToPixel.a) * localToPixel.d - double(localToPixel.b) * localToPixel.c;
    if (!(std::fabs(det) > 1e-12)) return;
    src.color = premultiply(q.color);
    src.blend = q.blend;
    Vec2 corners[4] = {localToPixel.apply({0, 0}), localToPixel.apply({W, 0}), localToPixel.apply({W, H}),
                       localToPixel.apply({0, H})};
    // One texel, or a flat picture: every sample is that texel, so it is a solid colour (the
    // scaled black pictures of overlays and stencils).
    const bool wholeTexture = src.bounds.x0 == 0 && src.bounds.y0 == 0 && src.bounds.x1 == image.getWidth() &&
                              src.bounds.y1 == image.getHeight();
    const bool oneTexel = src.bounds.x1 - src.bounds.x0 == 1 && src.bounds.y1 - src.bounds.y0 == 1;
    if (oneTexel || (wholeTexture && q.texture->isUniform())) {
        const Pixel texel = image.getPixels()[size_t(src.bounds.y0) * image.getWidth() + src.bounds.x0];
        src.filter = SpanSource::Filter::Solid;
        src.color = modulatePixel(texel, src.color);
        src.image = nullptr;
        ++stats_.draws;
        drawConvex(corners, 4, src);
        return;
    }
    src.pixelToTexel = localToTexel.concat(localToPixel.inverse());
    int filter = 2;
    chooseFilter(src.pixelToTexel, &filter, &src.directDx, &src.directDy);
    src.filter = filter == 0 ? SpanSource::Filter::Direct
                             : (filter == 1 ? SpanSource::Filter::Nearest : SpanSource::Filter::Bilinear);
    const Pixel tint = packPixel(q.color.r, q.color.g, q.color.b, 255);
    const bool turned = src.pixelToTexel.b != 0 || src.pixelToTexel.c != 0;
    if (src.filter == SpanSource::Filter::Bilinear && !stencilWrite_.active && tint != kIdentity) {
        // Tinted texels filtered: only the opacity is left to apply.
        src.tint = tint;
        src.color = premultiply(255, 255, 255, q.color.a);
    }
    if (src.filter == SpanSource::Filter::Bilinear && !stencilWrite_.active && turned) {
        // Rotated quads sample a copy of their frame framed by what lies past its edge.
        FilterFrameCache::Prepared frame = filterFrames_.prepare(src.content, image, src.bounds, src.edge, batchFramesFrom_);
        if (frame.blocked) {  // every frame it could replace is still to be drawn by the batch
            flushBatch();
            frame = filterFrames_.prepare(src.content, image, src.bounds, src.edge, batchFramesFrom_);
        }
        if (frame.image) {
            src.image = frame.image;
            src.content = frame.id;
            src.opaqueTexture = false;
            src.pixelToTexel.tx -= float(src.bounds.x0 - 1);
            src.pixelToTexel.ty -= float(src.bounds.y0 - 1);
            src.bounds = {0, 0, frame.image->getWidth(), frame.image->getHeight()};
        }
    }
    if (src.filter == SpanSource::Filter::Bilinear && src.edge == TextureEdge::Transparent && !stencilWrite_.active) {
        // The picture's fringe: the samples within half a texel past its edge still weigh an edge
        // texel. (Stencils mark the quad's own shape.)
        const float ex = 0.5f / kx, ey = 0.5f / ky;
        corners[0] = localToPixel.apply({-ex, -ey});
        corners[1] = localToPixel.apply({W + ex, -ey});
        corners[2] = localToPixel.apply({W + ex, H + ey});
        corners[3] = localToPixel.apply({-ex, H + ey});
    }
    const AffineTransform& m = src.pixelToTexel;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const Surface& s = top().surface;
    if (src.filter == SpanSource::Filter::Bilinear && m.b == 0 && m.c == 0 &&
        raster::axisRectangle(corners, s.width, s.height, &x0, &x1, &y0, &y1)) {
        ++stats_.draws;
        if (x0 >= x1 || y0 >= y1) return;  // nothing on the target
        src.onGrid = true;
        src.gridX = x0;
        src.gridY = y0;
        src.grid = sample::bilinearGrid(m.a * (x0 + 0.5) + m.tx, m.d * (y0 + 0.5) + m.ty, m.a, m.d);
        // The first sample snapped to 1/256 texel (the weights' own resolution): the float noise of
        // each quad's inverse transform then no longer tells apart quads whose samples are alike.
        // Not for stencils, whose alpha thresholds would move by the snap.
        if (!stencilWrite_.active) {
            src.grid.fu = (src.grid.fu + 128) & ~0xFFu;
            src.grid.fv = (src.grid.fv + 128) & ~0xFFu;
        }
        if (drawScaledBlock(src, x0, x1, y0, y1)) return;
        drawConvex(corners, 4, src);
        return;
    }
    ++stats_.draws;
    drawConvex(corners, 4, src);
}

bool Renderer::drawScaledBlock(const SpanSource& src, int x0, int x1, int y0, int y1) {
    if (stencilWrite_.active || src.blend != BlendFunc::ALPHA_PREMULTIPLIED || src.gradient || !src.texture) return false;
    const int w = x1 - x0, h = y1 - y0;
    if (size_t(w) * size_t(h) > kScaledBlockPixels) return false;
    const uint64_t content = src.content;
    const sample::TexelBounds& b = src.bounds;
    ScaledBlock* block = nullptr;
    for (auto& candidate : scaledBlocks_) {
        const ScaledBlock& c = *candidate;
        if (c.content == content && c.tint == src.tint && c.edge == src.edge && c.grid == src.grid && c.width == w && c.height == h && c.bounds.x0 == b.x0 &&
            c.bounds.y0 == b.y0 && c.bounds.x1 == b.x1 && c.bounds.y1 == b.y1) {
            block = candidate.get();
            break;
        }
    }
    if (!block) {
        if (scaledBlocks_.size() < kScaledBlocks) {
            scaledBlocks_.push_back(std::make_unique<ScaledBlock>());
            block = scaledBlocks_.back().get();
        } else {
            block = std::min_element(scaledBlocks_.begin(), scaledBlocks_.end(), [](const auto& l, const auto& r) {
                        return l->lastUse < r->lastUse;
                    })->get();
            if (block->lastUse > batchBlocksFrom_) flushBatch();  // the batch still draws from it
        }
        block->content = content;
        block->edge = src.edge;
        block->tint = src.tint;
        block->bounds = b;
        block->grid = src.grid;
        block->width = w;
        block->height = h;
        block->pixels.resize(size_t(w) * size_t(h));
        const sample::FixedGrid& g = src.grid;
        for (int j = 0; j < h; ++j)
            sample::bilinearFixed(block->pixels.data() + size_t(j) * w, w, *src.image, b, src.edge,
                                  {g.fu, g.fv + g.fdv * uint32_t(j), g.fdu, 0}, src.tint);
    }
    block->lastUse = ++scaledClock_;
    if (batching_) {
        Batch::Command c;
        c.kind = Batch::Command::Kind::Block;
        c.block = block;
        c.color = src.color;
        c.x0 = x0, c.x1 = x1, c.y0 = y0, c.y1 = y1;
        batch_->add(c);
        return true;
    }
    blendBlockRows(*block, src.color, x0, y0, y0, y1);
    return true;
}

void Renderer::blendBlockRows(const ScaledBlock& block, Pixel color, int x0, int y0, int from, int to) {
    Target& t = top();
    const uint8_t level = uint8_t(t.level);
    const int w = block.width, x1 = x0 + w;
    if (level == 0 && from < to) {
        span::blendOverModulatedRows(t.surface.row(from) + x0, t.surface.stride,
                                     block.pixels.data() + size_t(from - y0) * w, w, to - from, w, color);
        stats_.pixels += size_t(w) * size_t(to - from);
        return;
    }
    for (int y = from; y < to; ++y) {
        Pixel* dst = t.surface.row(y);
        const Pixel* row = block.pixels.data() + size_t(y - y0) * w - x0;  // indexed by target column
        if (level == 0) {
            span::blendOverModulated(dst + x0, row + x0, w, color);
            stats_.pixels += size_t(w);
            continue;
        }
        // Inside a clip (the board sits in one): the runs whose stencil holds the level.
        const uint8_t* st = t.stencilRow(y);
        for (int x = x0; x < x1;) {
            x = scanStencil(st, x, x1, level, false);
            const int start = x;
            x = scanStencil(st, x, x1, level, true);
            if (x > start) {
                span::blendOverModulated(dst + start, row + start, x - start, color);
                stats_.pixels += size_t(x - start);
            }
        }
    }
}

void Renderer::drawSolidRect(const Rect& local, const AffineTransform& toWorld, Color4B color, BlendFunc blend) {
    if (depth_ == 0 || !(local.size.width > 0 && local.size.height > 0)) return;
    if (!stencilWrite_.active && color.a == 0 && isVisibleBlend(blend)) return;
    const AffineTransform m = top().view.concat(toWorld);
    const Vec2 corners[4] = {m.apply(local.origin), m.apply({local.getMaxX(), local.getMinY()}),
                             m.apply({local.getMaxX(), local.getMaxY()}), m.apply({local.getMinX(), local.getMaxY()})};
    SpanSource src;
    src.filter = SpanSource::Filter::Solid;
    src.color = premultiply(color);
    src.blend = blend;
    ++stats_.draws;
    drawConvex(corners, 4, src);
}

void Renderer::drawTriangles(const Texture2D* texture, const TriangleVertex* vertices, size_t count, BlendFunc blend) {
    if (depth_ == 0 || !vertices) return;
    if (texture && texture->getImage().isEmpty()) return;
    // Triangles are drawn at once (their gradients are not kept): what was batched goes first.
    flushBatch();
    for (size_t i = 0; i + 3 <= count; i += 3) drawTriangle(texture, vertices + i, blend);
}

void Renderer::drawTriangle(const Texture2D* texture, const TriangleVertex* v, BlendFunc blend) {
    const AffineTransform& view = top().view;
    const Vec2 p[3] = {view.apply(v[0].position), view.apply(v[1].position), view.apply(v[2].position)};
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const double det = e1x * e2y - e2x * e1y;
    if (!(std::fabs(det) > 1e-9)) return;
    // Barycentric weights of vertices 1 and 2 as affine functions of the pixel position.
    const double w1x = e2y / det, w1y = -e2x / det, w2x = -e1y / det, w2y = e1x / det;
    const double w1c = -(w1x * p[0].x + w1y * p[0].y), w2c = -(w2x * p[0].x + w2y * p[0].y);
    // f(pixel) = f0 + (f1 - f0) * w1 + (f2 - f0) * w2, written as a * x + c * y + t.
    auto affine = [&](double f0, double f1, double f2, float* a, float* c, float* t) {
        *a = float((f1 - f0) * w1x + (f2 - f0) * w2x);
        *c = float((f1 - f0) * w1y + (f2 - f0) * w2y);
        *t = float(f0 + (f1 - f0) * w1c + (f2 - f0) * w2c);
    };

    SpanSource src;
    src.blend = blend;
    const Pixel c0 = premultiply(v[0].color), c1 = premultiply(v[1].color), c2 = premultiply(v[2].color);
    if (!stencilWrite_.active && isVisibleBlend(blend) && c0 == 0 && c1 == 0 && c2 == 0) return;
    if (c0 == c1 && c1 == c2) {
        src.color = c0;
    } else {
        src.gradient = true;
        for (int ch = 0; ch < 4; ++ch) {
            float t;
            affine((c0 >> (8 * ch)) & 0xFF, (c1 >> (8 * ch)) & 0xFF, (c2 >> (8 * ch)) & 0xFF, &src.dx[ch], &src.dy[ch], &t);
            src.base[ch] = t;
        }
    }
    if (texture) {
        const Image& image = texture->getImage();
        src.image = &image;
        src.opaqueTexture = texture->isOpaque();
        src.bounds = {0, 0, image.getWidth(), image.getHeight()};
        AffineTransform m;
        affine(v[0].texCoord.x, v[1].texCoord.x, v[2].texCoord.x, &m.a, &m.c, &m.tx);
        affine(v[0].texCoord.y, v[1].texCoord.y, v[2].texCoord.y, &m.b, &m.d, &m.ty);
        src.pixelToTexel = m;
        int filter = 2;
        chooseFilter(m, &filter, &src.directDx, &src.directDy);
        src.filter = filter == 0 ? SpanSource::Filter::Direct
                                 : (filter == 1 ? SpanSource::Filter::Nearest : SpanSource::Filter::Bilinear);
    } else {
        src.filter = SpanSource::Filter::Solid;
    }
    ++stats_.draws;
    drawConvex(p, 3, src);
}

void Renderer::drawConvex(const Vec2* points, int count, const SpanSource& source) {
    const Target& t = top();
    const Surface& s = t.surface;
    // Untransformed sprites with the normal blend and no clip (most of a frame): each row goes
    // straight from the texture into one blend, without the general row path's choices.
    const bool direct = source.filter == SpanSource::Filter::Direct && !source.gradient && !stencilWrite_.active &&
                        t.level == 0 && source.blend == BlendFunc::ALPHA_PREMULTIPLIED;
    if (batching_ && !stencilWrite_.active) {
        Batch& batch = *batch_;
        Batch::Command c;
        c.direct = direct;
        c.source = uint32_t(batch.sources.size());
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (count == 4 && raster::axisRectangle(points, s.width, s.height, &x0, &x1, &y0, &y1)) {
            if (x0 >= x1 || y0 >= y1) return;
            c.x0 = x0, c.x1 = x1, c.y0 = y0, c.y1 = y1;
            if (direct && source.opaqueTexture && source.color == kIdentity) batch.cover(x0, x1, y0, y1);
        } else {
            c.kind = Batch::Command::Kind::Spans;
            c.spans = uint32_t(batch.spans.size());
            c.y0 = -1;
            raster::fillConvex(points, count, s.width, s.height, [&](int y, int xs, int xe) {
                if (c.y0 < 0) c.y0 = y;
                // Rows a shape skips (none for convex shapes, but cheap to allow) stay empty.
                while (c.y0 + int(batch.spans.size() - c.spans) < y) batch.spans.push_back({0, 0});
                batch.spans.push_back({xs, xe});
            });
            if (c.y0 < 0) return;
            c.y1 = c.y0 + int(batch.spans.size() - c.spans);
        }
        batch.sources.push_back(source);
        batch.add(c);
        return;
    }
    if (direct) {
        raster::fillConvex(points, count, s.width, s.height,
                           [&](int y, int x0, int x1) { drawDirectRow(source, y, x0, x1); });
        return;
    }
    raster::fillConvex(points, count, s.width, s.height,
                       [&](int y, int x0, int x1) { shadeRow(source, y, x0, x1); });
}

void Renderer::drawDirectRows(const SpanSource& source, int from, int to, int x0, int x1) {
    const Image& img = *source.image;
    const sample::TexelBounds& b = source.bounds;
    const int tx = x0 + source.directDx, n = x1 - x0;
    if (from + source.directDy < b.y0 || to + source.directDy > b.y1 || tx < b.x0 || tx + n > b.x1) {
        for (int y = from; y < to; ++y) drawDirectRow(source, y, x0, x1);  // some rows clamp
        return;
    }
    stats_.pixels += size_t(n) * size_t(to - from);
    const Surface& s = top().surface;
    const Pixel* run = img.getPixels() + size_t(from + source.directDy) * img.getWidth() + tx;
    Pixel* dst = s.row(from) + x0;
    if (source.opaqueTexture && source.color == kIdentity) {
        for (int y = from; y < to; ++y, dst += s.stride, run += img.getWidth())
            std::memcpy(dst, run, sizeof(Pixel) * size_t(n));
    } else {
        span::blendOverModulatedRows(dst, s.stride, run, img.getWidth(), to - from, n, source.color);
    }
}

void Renderer::drawDirectRow(const SpanSource& source, int y, int x0, int x1) {
    const Image& img = *source.image;
    const sample::TexelBounds& b = source.bounds;
    const int tx = x0 + source.directDx, ty = y + source.directDy, n = x1 - x0;
    if (ty < b.y0 || ty >= b.y1 || tx < b.x0 || tx + n > b.x1) {
        shadeRow(source, y, x0, x1);  // past the frame's texels: clamped
        return;
    }
    stats_.pixels += size_t(n);
    const Pixel* run = img.getPixels() + size_t(ty) * img.getWidth() + tx;
    Pixel* dst = top().surface.row(y) + x0;
    if (source.opaqueTexture && source.color == kIdentity) std::memcpy(dst, run, sizeof(Pixel) * size_t(n));
    else span::blendOverModulated(dst, run, n, source.color);
}

void Renderer::beginBatch() {
    if (depth_ == 0) return;
    flushBatch();
    batching_ = true;
}

void Renderer::endBatch() {
    flushBatch();
    batching_ = false;
}

void Renderer::flushBatch() {
    Batch& batch = *batch_;
    if (!batch.empty()) {
        const int rows = batch.bandRows;
        for (size_t b = 0; b < batch.bands.size(); ++b) {
            const int bandY0 = int(b) * rows, bandY1 = bandY0 + rows;
            for (uint32_t index : batch.bands[b]) {
                const Batch::Command& c = batch.commands[index];
                const int from = std::max(c.y0, bandY0), to = std::min(c.y1, bandY1);
                switch (c.kind) {
                    case Batch::Command::Kind::Rect: {
                        const SpanSource& src = batch.sources[c.source];
                        if (c.direct) {
                            drawDirectRows(src, from, to, c.x0, c.x1);
                            break;
                        }
                        for (int y = from; y < to; ++y) shadeRow(src, y, c.x0, c.x1);
                        break;
                    }
                    case Batch::Command::Kind::Spans: {
                        const SpanSource& src = batch.sources[c.source];
                        for (int y = from; y < to; ++y) {
                            const auto& [x0, x1] = batch.spans[c.spans + uint32_t(y - c.y0)];
                            if (x0 >= x1) continue;
                            if (c.direct) drawDirectRow(src, y, x0, x1);
                            else shadeRow(src, y, x0, x1);
                        }
                        break;
                    }
                    case Batch::Command::Kind::Block:
                        blendBlockRows(*c.block, c.color, c.x0, c.y0, from, to);
                        break;
                    case Batch::Command::Kind::Clear:
                        for (int y = from; y < to; ++y) span::fill(top().surface.row(y) + c.x0, c.x1 - c.x0, c.color);
                        break;
                    case Batch::Command::Kind::Covered:
                        break;
                }
            }
        }
        batch.sources.clear();
        batch.commands.clear();
        batch.spans.clear();
        batch.lastClear = -1;
        for (auto& band : batch.bands) band.clear();
    }
    if (depth_ > 0) batch.bandRows = std::max(8, kBandPixels / std::max(1, top().surface.width));
    batchBlocksFrom_ = scaledClock_;
    batchFramesFrom_ = filterFrames_.clock();
}

void Renderer::shadeRow(const SpanSource& source, int y, int x0, int x1) {
    if (stencilWrite_.active) {
        markStencilRun(source, y, x0, x1);
        return;
    }
    Target& t = top();
    if (t.level == 0) {
        stats_.pixels += size_t(x1 - x0);
        compositeRun(source, y, x0, x1);
        return;
    }
    // Only the runs of pixels whose stencil holds the current level.
    const uint8_t* st = t.stencilRow(y);
    const uint8_t level = uint8_t(t.level);
    int x = x0;
    while (x < x1) {
        x = scanStencil(st, x, x1, level, false);
        const int start = x;
        x = scanStencil(st, x, x1, level, true);
        if (x > start) {
            stats_.pixels += size_t(x - start);
            compositeRun(source, y, start, x);
        }
    }
}

const Pixel* Renderer::sourceRun(const SpanSource& src, int y, int x0, int x1, bool applyColor) {
    const int n = x1 - x0;
    const Pixel* run = nullptr;
    Pixel* out = scratch_.data();
    const double px = x0 + 0.5, py = y + 0.5;
    const AffineTransform& m = src.pixelToTexel;
    switch (src.filter) {
        case SpanSource::Filter::Solid:
            span::fill(out, n, src.gradient ? kIdentity : src.color);
            run = out;
            break;
        case SpanSource::Filter::Direct: {
            const Image& img = *src.image;
            const int tx = x0 + src.directDx, ty = y + src.directDy;
            // Rows or columns past the frame's texels (a quad larger than its rectangle) clamp.
            if (ty >= src.bounds.y0 && ty < src.bounds.y1 && tx >= src.bounds.x0 && tx + n <= src.bounds.x1) {
                run = img.getPixels() + size_t(ty) * img.getWidth() + tx;
            } else {
                sample::nearest(out, n, img, src.bounds, m.a * px + m.c * py + m.tx, m.b * px + m.d * py + m.ty, m.a, m.b);
                run = out;
            }
            break;
        }
        case SpanSource::Filter::Nearest:
            sample::nearest(out, n, *src.image, src.bounds, m.a * px + m.c * py + m.tx, m.b * px + m.d * py + m.ty,
                            m.a, m.b);
            run = out;
            break;
        case SpanSource::Filter::Bilinear:
            if (src.onGrid) {
                const sample::FixedGrid& g = src.grid;
                sample::bilinearFixed(out, n, *src.image, src.bounds, src.edge,
                                      {g.fu + g.fdu * uint32_t(x0 - src.gridX), g.fv + g.fdv * uint32_t(y - src.gridY), g.fdu, 0},
                                      src.tint);
            } else {
                sample::bilinear(out, n, *src.image, src.bounds, src.edge, m.a * px + m.c * py + m.tx,
                                 m.b * px + m.d * py + m.ty, m.a, m.b, src.tint);
            }
            run = out;
            break;
    }
    if (src.gradient) {
        Pixel* colors = scratch2_.data();
        float c[4];
        for (int ch = 0; ch < 4; ++ch) c[ch] = float(src.base[ch] + src.dx[ch] * px + src.dy[ch] * py);
        for (int i = 0; i < n; ++i) {
            uint32_t p = 0;
            for (int ch = 0; ch < 4; ++ch) {
                const float v = std::clamp(c[ch] + src.dx[ch] * float(i), 0.f, 255.f);
                p |= uint32_t(v + 0.5f) << (8 * ch);
            }
            colors[i] = p;
        }
        if (src.filter == SpanSource::Filter::Solid) return colors;
        for (int i = 0; i < n; ++i) out[i] = modulatePixel(run[i], colors[i]);
        return out;
    }
    if (applyColor && src.filter != SpanSource::Filter::Solid && src.color != kIdentity) {
        span::modulate(out, run, n, src.color);
        run = out;
    }
    return run;
}

void Renderer::compositeRun(const SpanSource& src, int y, int x0, int x1) {
    Pixel* dst = top().surface.row(y) + x0;
    const int n = x1 - x0;
    if (src.filter == SpanSource::Filter::Solid && !src.gradient) {
        if (src.blend == BlendFunc::ALPHA_PREMULTIPLIED) span::fillOver(dst, n, src.color);
        else if (src.blend == BlendFunc::ADDITIVE) span::fillAdd(dst, n, src.color);
        else if (src.blend == BlendFunc::DISABLE) span::fill(dst, n, src.color);
        else {
            span::fill(scratch_.data(), n, src.color);
            span::blendGeneric(dst, scratch_.data(), n, src.blend);
        }
        return;
    }
    if (src.blend == BlendFunc::ALPHA_PREMULTIPLIED && !src.gradient) {
        // The tint is applied in the blend's own pass.
        const Pixel* run = sourceRun(src, y, x0, x1, false);
        if (src.filter == SpanSource::Filter::Direct && src.opaqueTexture && src.color == kIdentity) {
            std::memcpy(dst, run, sizeof(Pixel) * size_t(n));
        } else {
            span::blendOverModulated(dst, run, n, src.color);
        }
        return;
    }
    const Pixel* run = sourceRun(src, y, x0, x1, true);
    if (src.blend == BlendFunc::ALPHA_PREMULTIPLIED) {
        span::blendOver(dst, run, n);
    } else {
        span::blendGeneric(dst, run, n, src.blend);
    }
}

void Renderer::markStencilRun(const SpanSource& src, int y, int x0, int x1) {
    uint8_t* st = top().stencilRow(y);
    StencilWrite& w = stencilWrite_;
    int first = x1, last = x0 - 1;
    const bool solidPasses = src.filter == SpanSource::Filter::Solid && !src.gradient &&
                             int(pixelA(src.color)) > w.alphaThreshold;
    if (w.alphaThreshold < 0 || solidPasses) {
        // The whole shape marks: a loop the compiler vectorises. The bounds may be a little wide
        // (the whole run); endClip only needs them to contain every marked pixel.
        const uint8_t compare = w.compare, set = w.set;
        for (int x = x0; x < x1; ++x) st[x] = st[x] == compare ? set : st[x];
        first = x0;
        last = x1 - 1;
    } else if (src.filter != SpanSource::Filter::Solid || src.gradient) {
        const Pixel* run = sourceRun(src, y, x0, x1, true);
        for (int x = x0; x < x1; ++x) {
            if (st[x] != w.compare || int(pixelA(run[x - x0])) <= w.alphaThreshold) continue;
            st[x] = w.set;
            first = std::min(first, x);
            last = x;
        }
    }
    if (first <= last) {
        w.x0 = std::min(w.x0, first);
        w.x1 = std::max(w.x1, last + 1);
        w.y0 = std::min(w.y0, y);
        w.y1 = std::max(w.y1, y + 1);
    }
}

void Renderer::beginClip(bool inverted, float alphaThreshold, const std::function<void()>& drawStencil) {
    if (depth_ == 0) return;
    flushBatch();  // drawn under the clip level they were given
    Target& t = top();
    if (stencilWrite_.active || t.level >= 255) {
        logError("Renderer: clip %s; drawn unclipped", stencilWrite_.active ? "inside a stencil" : "nesting beyond 255");
        t.clips.push_back({0, 0, 0, 0, true});
        return;
    }
    const int w = t.surface.width, h = t.surface.height;
    if (t.stencil.size() != size_t(w) * size_t(h)) t.stencil.assign(size_t(w) * size_t(h), uint8_t(t.level));
    const uint8_t outer = uint8_t(t.level), inner = uint8_t(t.level + 1);
    // The enclosing clip's pixels (the whole target at the first level).
    Target::Clip region{0, 0, w, h, false};
    for (auto it = t.clips.rbegin(); it != t.clips.rend(); ++it) {
        if (!it->skipped) { region = *it; break; }
    }

    stencilWrite_ = StencilWrite();
    stencilWrite_.active = true;
    stencilWrite_.alphaThreshold = alphaThreshold < 1.0f ? std::max(0, int(alphaThreshold * 255.0f)) : -1;
    stencilWrite_.x0 = w;
    stencilWrite_.y0 = h;
    if (inverted) {
        // Everything inside the enclosing clip passes, except what the stencil marks back.
        for (int y = region.y0; y < region.y1; ++y) {
            uint8_t* row = t.stencilRow(y);
            for (int x = region.x0; x < region.x1; ++x) row[x] = row[x] == outer ? inner : row[x];
        }
        stencilWrite_.compare = inner;
        stencilWrite_.set = outer;
    } else {
        stencilWrite_.compare = outer;
        stencilWrite_.set = inner;
    }
    if (drawStencil) drawStencil();
    if (!inverted) region = {stencilWrite_.x0, stencilWrite_.y0, std::max(stencilWrite_.x0, stencilWrite_.x1),
                             std::max(stencilWrite_.y0, stencilWrite_.y1), false};
    stencilWrite_ = StencilWrite();
    t.clips.push_back(region);
    t.level = inner;
}

void Renderer::endClip() {
    if (depth_ == 0) return;
    flushBatch();
    Target& t = top();
    if (t.clips.empty()) {
        logError("Renderer: endClip without beginClip");
        return;
    }
    const Target::Clip clip = t.clips.back();
    t.clips.pop_back();
    if (clip.skipped) return;
    const uint8_t inner = uint8_t(t.level), outer = uint8_t(t.level - 1);
    for (int y = clip.y0; y < clip.y1; ++y) {
        uint8_t* row = t.stencilRow(y);
        for (int x = clip.x0; x < clip.x1; ++x) row[x] = row[x] == inner ? outer : row[x];
    }
    t.level = outer;
}

int Renderer::clipDepth() const { return depth_ == 0 ? 0 : int(top().clips.size()); }

Image Renderer::capture() const {
    Image image;
    if (depth_ == 0) return image;
    const_cast<Renderer*>(this)->flushBatch();  // the pixels as drawn so far
    const Surface& s = top().surface;
    if (s.empty() || !image.initWithSize(s.width, s.height)) return image;
    for (int y = 0; y < s.height; ++y) {
        std::memcpy(image.getPixels() + size_t(y) * s.width, s.row(y), sizeof(Pixel) * size_t(s.width));
    }
    return image;
}

bool Renderer::captureToFile(const std::string& fullPath) const { return capture().saveToFile(fullPath); }

}  // namespace eng
