#pragma once
// The software renderer: draws textured quads and triangles, solid shapes, blending and stencil
// clipping into RGBA8 premultiplied surfaces. Nodes call it from their draw().
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FilterFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Surface.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureEdge.h"

namespace eng {

// One textured rectangle (a sprite, a glyph, a particle). Settings with defaults: fill in what
// differs and pass it to Renderer::drawQuad.
struct QuadCommand {
    const Texture2D* texture = nullptr;
    // The texels drawn, in texture pixels (x right, y down from the texture's top-left). For a
    // rotated frame the size is the frame's upright size, as sprite sheets write it. Empty means
    // the whole texture.
    Rect textureRect;
    // The texels are stored turned 90 degrees clockwise, as sprite-sheet packers store them.
    bool rotated = false;
    bool flippedX = false;
    bool flippedY = false;
    // The quad in local units, origin at its bottom-left, y up. Zero: the texture rectangle's size.
    Size size;
    // Local units to world (design) units; the node's world transform, usually.
    AffineTransform toWorld;
    // Tint (r, g, b) and opacity (a), straight alpha; white and opaque draw the texels as they are.
    Color4B color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // What a filtered (scaled, rotated or sub-pixel) quad finds past its texels: with Transparent
    // its picture fades out over half a texel beyond the quad's edge, so the quad covers that
    // fringe too; with Clamp the edge texels repeat and the quad covers exactly its shape, for
    // pieces laid edge to edge. Unfiltered quads and pictures of one colour are exact either way.
    TextureEdge edge = TextureEdge::Transparent;
};

// A corner of a triangle: world position, texel coordinate (ignored without a texture) and a
// straight-alpha colour; colours are interpolated across the triangle.
struct TriangleVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color{255, 255, 255, 255};
};

class Renderer {
public:
    // What the last frame cost; tests and the frame report read it.
    struct Stats {
        size_t draws = 0;
        size_t pixels = 0;  // pixels shaded (covered and inside the clip)
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts drawing into `target` (the screen): world point p lands on pixel worldToPixel(p).
    // Forgets any target or clip left over and resets the stats.
    void beginFrame(const Surface& target, const AffineTransform& worldToPixel);
    // Draws into another surface until popTarget (render textures); clips do not carry over.
    void pushTarget(const Surface& target, const AffineTransform& worldToPixel);
    void popTarget();
    const Surface& target() const;
    const AffineTransform& worldToPixel() const;

    // Fills the current target with a colour (straight alpha) and resets its stencil.
    void clear(Color4B color);

    void drawQuad(const QuadCommand& quad);
    // A rectangle of one colour (straight alpha) given in local units.
    void drawSolidRect(const Rect& local, const AffineTransform& toWorld, Color4B color,
                       BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED);
    // Triangles, three vertices each; `texture` may be null for solid (or shaded) triangles.
    void drawTriangles(const Texture2D* texture, const TriangleVertex* vertices, size_t count,
                       BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED);

    // Clipping: while a clip is pushed, drawing reaches only the pixels its stencil allows. The
    // stencil is whatever `drawStencil` draws (through this renderer) right now: it marks pixels
    // instead of colouring them. With alphaThreshold below 1 only texels whose alpha exceeds it
    // mark; at 1 the whole shapes do. Inverted clips allow what the stencil does not mark. Clips
    // nest (inside the enclosing ones) up to 255 deep.
    void beginClip(bool inverted, float alphaThreshold, const std::function<void()>& drawStencil);
    void endClip();
    int clipDepth() const;

    // Batching: between beginBatch and endBatch, quads, solid rectangles and clears are kept and
    // then drawn band by band (some dozens of rows at a time), every shape's rows of a band before
    // the next band, so each band of the target stays in the processor's cache while all of it is
    // drawn. The bytes are those of drawing at once. Whatever needs the pixels or changes how they
    // are drawn (clips, another target, triangles, capture, endBatch, a new frame) draws what was
    // kept first. The textures drawn must live until then. The scene renderer batches each frame.
    void beginBatch();
    void endBatch();

    // A copy of the current target's pixels.
    Image capture() const;
    // Writes the current target as a PNG; false (logged) on failure.
    bool captureToFile(const std::string& fullPath) const;

    const Stats& stats() const { return stats_; }

private:
    struct Target;
    struct SpanSource;
    Target& top();
    const Target& top() const;
    void drawConvex(const Vec2* pixelPoints, int count, const SpanSource& source);
    void drawDirectRow(const SpanSource& source, int y, int x0, int x1);
    void drawDirectRows(const SpanSource& source, int from, int to, int x0, int x1);
    void shadeRow(const SpanSource& source, int y, int x0, int x1);
    void compositeRun(const SpanSource& source, int y, int x0, int x1);
    void markStencilRun(const SpanSource& source, int y, int x0, int x1);
    // The source's pixels of a row; with applyColor, tinted (else the caller applies the tint).
    const Pixel* sourceRun(const SpanSource& source, int y, int x0, int x1, bool applyColor);
    bool drawScaledBlock(const SpanSource& source, int x0, int x1, int y0, int y1);
    struct ScaledBlock;
    // Rows [from, to) of a block whose top-left pixel is (x0, y0).
    void blendBlockRows(const ScaledBlock& block, Pixel color, int x0, int y0, int from, int to);
    void drawTriangle(const Texture2D* texture, const TriangleVertex* v, BlendFunc blend);

    std::vector<std::unique_ptr<Target>> targets_;
    size_t depth_ = 0;  // targets_[0 .. depth_) are in use
    std::vector<Pixel> scratch_;
    std::vector<Pixel> scratch2_;
    Stats stats_;
    // Sampled pixels of scaled quads, kept for the next quad of the same texels on the same grid
    // (a scaled board draws each tile and pet picture many times, a whole number of pixels apart).
    std::vector<std::unique_ptr<ScaledBlock>> scaledBlocks_;
    uint64_t scaledClock_ = 0;
    // Tinted or rotated quads' frames, prepared for filtering.
    FilterFrameCache filterFrames_;

    struct Batch;
    void flushBatch();
    std::unique_ptr<Batch> batch_;
    bool batching_ = false;
    // Cache entries used after these clocks may still be drawn from by the batch.
    uint64_t batchBlocksFrom_ = 0;
    uint64_t batchFramesFrom_ = 0;

    // Set while a clip's stencil is being drawn.
    struct StencilWrite {
        bool active = false;
        uint8_t compare = 0;  // only pixels holding this value change...
        uint8_t set = 0;      // ...to this one
        int alphaThreshold = -1;  // texel alpha must exceed it; -1: the whole shape marks
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds of the marked pixels
    } stencilWrite_;
};

}  // namespace eng
