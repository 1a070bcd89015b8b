// Our renderer as one more backend of the shared renderer yardstick: the same ops, drawn through
// engine/render the way the game's nodes draw them (textured quads with a tint and opacity,
// solid rectangles, a clear).
//
// The yardstick's pixels are 0xAARRGGBB (bytes B, G, R, A); ours are bytes R, G, B, A. Every
// blend and filter treats the colour channels alike, so the yardstick's images are handed over
// as they are and only the colours we pass (tints, fills) swap red and blue: the frame then comes
// out in the yardstick's own byte order and needs no conversion.
#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"

extern "C" {
#include "backend.h"
#include "scene.h"
}

namespace {

using namespace eng;

struct State {
    eng::Image frame;
    Renderer renderer;
    std::vector<RefPtr<Texture2D>> textures;
};
State* state = nullptr;

// The yardstick's pixel space (y down) is our world flipped: world y = FRAME_H - pixel y.
const AffineTransform kView{1, 0, 0, -1, 0, float(FRAME_H)};

// A straight colour in the yardstick's byte order.
Color4B colour(const Op& o) { return Color4B(o.b, o.g, o.r, o.a); }

int init() {
    state = new State();
    state->frame.initWithSize(FRAME_W, FRAME_H);
    for (int i = 0; i < IMG_COUNT; ++i) {
        const ::Image& im = images[i];
        eng::Image pixels;
        pixels.initWithPixels(reinterpret_cast<const Pixel*>(im.premul), im.w, im.h);
        RefPtr<Texture2D> t(new Texture2D());
        t->release();
        t->initWithImage(std::move(pixels));
        state->textures.push_back(t);
    }
    return 0;
}

// Local units (y up, origin at the quad's bottom-left) to world units, for a quad whose texels
// land at pixel (x, y) = m(u, v), with u, v measured from the rectangle's top-left.
AffineTransform localToWorld(const AffineTransform& texelToPixel, float height) {
    return kView.concat(texelToPixel).concat(AffineTransform{1, 0, 0, -1, 0, height});
}

void draw(int begin, int end) {
    Renderer& r = state->renderer;
    r.beginFrame(state->frame.surface(), kView);
    r.beginBatch();  // as the game's scene renderer draws a frame
    for (int i = begin; i < end; ++i) {
        const Op& o = ops[i];
        switch (o.kind) {
            case OP_CLEAR:
                r.clear(Color4B(o.b, o.g, o.r, 255));
                break;
            case OP_IMAGE:
            case OP_GLYPH: {
                QuadCommand q;
                q.texture = state->textures[size_t(o.img)].get();
                q.textureRect = o.kind == OP_IMAGE ? Rect(float(o.sx), float(o.sy), float(o.sw), float(o.sh))
                                                   : Rect(0, 0, float(o.sw), float(o.sh));
                q.toWorld = localToWorld(AffineTransform{1, 0, 0, 1, float(o.dx), float(o.dy)}, float(o.sh));
                q.color = colour(o);
                r.drawQuad(q);
                break;
            }
            case OP_XFORM: {
                // Rotated clockwise on screen (y down) and scaled about the centre (cx, cy).
                const double th = double(o.angle) * M_PI / 180.0;
                const float c = float(std::cos(th) * o.scale), s = float(std::sin(th) * o.scale);
                const AffineTransform m =
                    AffineTransform{c, s, -s, c, o.cx, o.cy}.concat(AffineTransform{1, 0, 0, 1, -o.sw * .5f, -o.sh * .5f});
                QuadCommand q;
                q.texture = state->textures[size_t(o.img)].get();
                q.textureRect = Rect(0, 0, float(o.sw), float(o.sh));
                q.toWorld = localToWorld(m, float(o.sh));
                q.color = colour(o);
                r.drawQuad(q);
                break;
            }
            case OP_FILL:
                r.drawSolidRect(Rect(0, 0, float(o.dw), float(o.dh)),
                                localToWorld(AffineTransform{1, 0, 0, 1, float(o.dx), float(o.dy)}, float(o.dh)),
                                colour(o));
                break;
        }
    }
    r.endBatch();
}

void finish() {}

const uint32_t* pixels(int* strideBytes) {
    *strideBytes = FRAME_W * 4;
    return reinterpret_cast<const uint32_t*>(state->frame.getPixels());
}

void destroy() {
    delete state;
    state = nullptr;
}

}  // namespace

extern "C" {
Backend backend_engine = {"engine-render", "our renderer (engine/render), one core", init, draw, finish, pixels, destroy};
}
