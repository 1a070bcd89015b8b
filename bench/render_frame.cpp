// A representative gameplay frame at 720 x 960, drawn by our renderer and, for comparison, by
// pixman (affine transforms, bilinear filter) and by SDL2's software renderer. The same frame is
// described once and drawn by each; the summary after the benchmarks gives median and 90th
// percentile milliseconds, the ratios, and the largest per-channel difference from pixman.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

#if HM_HAVE_PIXMAN
#include <pixman.h>
#endif
#if HM_HAVE_SDL
#include <SDL.h>
#endif

using namespace eng;

namespace {

// The frame shows world y from 160 to 1120 at one pixel per unit: 320 of the 1280 design units are
// cut, half at the bottom and half at the top. World y points up and frame rows run down, so a
// world height y lies at row 1120 - y.
constexpr int kWidth = 720, kHeight = 960;
const Rect kVisible(0, 160, 720, 960);  // the 720 x 1280 design cropped to the frame

// --- Content ---------------------------------------------------------------------------------

RefPtr<Texture2D> makeTexture(int w, int h, const std::function<Color4B(int, int)>& straight) {
    Image image;
    image.initWithSize(w, h);
    // Texels are stored row by row from the top and premultiplied here once, so the painting
    // functions below can return straight colours.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.getPixels()[y * w + x] = premultiply(straight(x, y));
    auto* t = new Texture2D();
    t->initWithImage(std::move(image));
    // The new texture starts with a reference that belongs to this function. `held` must take its
    // own before release() gives the first one back; in the other order the count would reach zero
    // and the texture would be destroyed.
    RefPtr<Texture2D> held(t);
    t->release();
    return held;
}

// Antialiased ellipse coverage inside a w x h box with a transparent margin.
float ellipse(int x, int y, int w, int h, float margin) {
    const float cx = w * 0.5f, cy = h * 0.5f, rx = cx - margin, ry = cy - margin;
    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
    // The normalised distance from the outline, scaled by the shorter radius to stand roughly for
    // pixels: negative inside, positive outside. The next line makes coverage 0.5 on the outline
    // and fades it over about one pixel. A 90 x 100 box with margin 4 has radii 41 and 46, so its
    // centre gives about -41, clamped to full coverage.
    const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Measures the distance from the pixel's centre to the nearest point of the rectangle inset by r.
// With r = 10, the corner pixel lies 9.5 * 1.414 = 13.4 away and gets 0, while a pixel midway
// along an edge lies 9.5 away and gets 1. r must not exceed half the shorter side, or std::clamp
// would receive crossed bounds.
float roundedRect(int x, int y, int w, int h, float r) {
    const float px = std::clamp(x + 0.5f, r, w - r), py = std::clamp(y + 0.5f, r, h - r);
    const float dx = x + 0.5f - px, dy = y + 0.5f - py;
    return std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
}

// Owns the eleven textures of the frame. Items refer to them by plain pointer, so a Content must
// outlive each item list made from it.
struct Content {
    RefPtr<Texture2D> background, tiles[2], pets[5], bar, glyph, popup;
    Content() {
        background = makeTexture(720, 1280, [](int x, int y) {
            return Color4B(uint8_t(60 + x / 8), uint8_t(90 + y / 10), uint8_t(140 + (x + y) % 60), 255);
        });
        for (int i = 0; i < 2; ++i) {
            tiles[i] = makeTexture(90, 90, [i](int x, int y) {
                const float a = roundedRect(x, y, 90, 90, 10);
                // The alpha tops out at 220, so even the middle of a tile has to be blended with
                // the background and cannot be copied as opaque.
                return Color4B(uint8_t(200 - 30 * i), uint8_t(190 - 30 * i), 160, uint8_t(a * 220));
            });
        }
        const Color3B colours[5] = {{230, 60, 60}, {60, 180, 80}, {70, 120, 230}, {240, 200, 50}, {170, 90, 200}};
        for (int i = 0; i < 5; ++i) {
            const Color3B c = colours[i];
            pets[i] = makeTexture(90, 100, [c](int x, int y) {
                const float a = ellipse(x, y, 90, 100, 4);
                // Runs from 1 at the top row to about 0.75 at the bottom one; as it never passes
                // 1, the products below stay within a byte.
                const float shade = 0.75f + 0.25f * float(100 - y) / 100.0f;
                return Color4B(uint8_t(c.r * shade), uint8_t(c.g * shade), uint8_t(c.b * shade), uint8_t(a * 255));
            });
        }
        bar = makeTexture(600, 40, [](int x, int y) {
            return Color4B(uint8_t(250 - x / 6), 200, 60, uint8_t(roundedRect(x, y, 600, 40, 18) * 255));
        });
        glyph = makeTexture(24, 32, [](int x, int y) {
            // Two upright strokes, columns 5 to 9 and 16 to 20, joined by a bar in rows 14 to 18.
            // The alpha is either 0 or 255, with no soft edge.
            const bool stroke = (x > 4 && x < 10) || (y > 13 && y < 19) || (x > 15 && x < 21);
            return Color4B(255, 255, 255, stroke && y > 2 && y < 30 ? 255 : 0);
        });
        popup = makeTexture(500, 600, [](int x, int y) {
            const float a = roundedRect(x, y, 500, 600, 30);
            const bool border = x < 12 || y < 12 || x >= 488 || y >= 588;
            return Color4B(border ? 120 : 250, border ? 70 : 240, border ? 40 : 220, uint8_t(a * 245));
        });
    }
};

// One draw of the frame, in world (design) units: a whole texture placed by `toWorld`.
struct Item {
    const Texture2D* texture = nullptr;  // nullptr: a solid rectangle of `size`
    Size size;
    AffineTransform toWorld;
    // A straight colour, not a premultiplied one: red, green and blue tint the texture and alpha
    // is the opacity. For a solid rectangle it is the fill itself.
    Color4B color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

AffineTransform placed(float x, float y, float degrees = 0, float scale = 1, float ax = 0, float ay = 0) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r) * scale, s = std::sin(r) * scale;
    // Clockwise rotation about the anchor offset (ax, ay), then translation.
    const AffineTransform m{c, -s, s, c, x, y};
    // concat applies its argument first, so the anchor offset moves to the origin before the
    // rotation and scale, and ends up exactly at (x, y). With anchor (45, 0) and no rotation, a
    // pet placed at x = 45 has its left edge at 0.
    return m.concat(AffineTransform{1, 0, 0, 1, -ax, -ay});
}

// `boardScale` is the board node's scale: 1 as listed above; 0.8 is what a 4:3 screen gets in the
// game, where every tile and pet is then filtered.
std::vector<Item> makeFrame(const Content& c, float boardScale) {
    // The order of this list is the order of drawing, back to front, so moving a block changes
    // what covers what. It comes to 221 items: the background, 72 tiles, 72 board pets, 12 loose
    // pets, 2 bars, 60 glyphs, the dimming rectangle and the popup.
    std::vector<Item> items;
    auto quad = [&](const Texture2D* t, AffineTransform m, Color4B color = {255, 255, 255, 255}) {
        Item it;
        it.texture = t;
        it.size = t->getContentSize();
        it.toWorld = m;
        it.color = color;
        items.push_back(it);
    };
    quad(c.background.get(), placed(0, 0));
    const float ox = 0, oy = 160 + (960 - 810) / 2;
    // Scales the 720 x 810 board about its own centre. oy is 160 + 75 = 235; at 0.8 the margins
    // are 72 and 81, so the board covers x 72 to 648 and y 316 to 964. At 1 both margins are 0 and
    // the tiles stay on whole pixels.
    const AffineTransform board{boardScale, 0, 0, boardScale, ox + 720 * (1 - boardScale) / 2,
                                oy + 810 * (1 - boardScale) / 2};
    // Read from right to left: the item is placed in the world, shifted so that the board's corner
    // is the origin, then scaled and moved to the board's final corner. Scaling without the shift
    // would also scale ox and oy.
    auto onBoard = [&](AffineTransform m) { return board.concat(AffineTransform{1, 0, 0, 1, -ox, -oy}).concat(m); };
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 8; ++col)
            quad(c.tiles[(row + col) % 2].get(), onBoard(placed(ox + col * 90, oy + row * 90)));
    // A second pass over the cells, because a pet is 100 high in a 90-unit cell and reaches 10
    // units into the row above; drawn in the same pass, the next row's tiles would cover its top.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int i = row * 8 + col;
            Color4B colour(255, 255, 255, 255);
            // The two conditions are independent, so some cells are both tinted and translucent:
            // 31 leaves 3 when divided by 7 and 1 when divided by 5. Such items exercise tint and
            // opacity together.
            if (i % 7 == 3) colour = Color4B(255, 200, 120, 255);  // tinted (selected)
            if (i % 5 == 1) colour.a = 180;                         // fading
            quad(c.pets[i % 5].get(), onBoard(placed(ox + col * 90 + 45, oy + row * 90, 0, 1, 45, 0)), colour);
        }
    }
    // Seeded afresh on each call, so both board scales get the same loose pets. A pet's corner is
    // at most 1.3 * 67.3 = 87 units from its centre: one centred at x = 60 can be cut by the left
    // edge, while y from 260 to 1020 keeps it inside the visible 160 to 1120.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.8f, 1.3f), px(60, 660), py(260, 1020);
    for (int i = 0; i < 12; ++i) quad(c.pets[i % 5].get(), placed(px(rng), py(rng), angle(rng), scale(rng), 45, 50));
    quad(c.bar.get(), placed(60, 1040));
    quad(c.bar.get(), placed(60, 1080));
    // Two rows of 30. The step of 23 is one less than the glyph's width, so neighbouring boxes
    // overlap by a column; the last one starts at 20 + 29 * 23 = 687 and ends at 711, inside the
    // frame.
    for (int i = 0; i < 60; ++i) quad(c.glyph.get(), placed(float(20 + (i % 30) * 23), float(960 + (i / 30) * 36)));
    // Left without a texture, which makes it a solid rectangle. It comes after the board and bars
    // and before the popup, so that it darkens the former and leaves the latter alone.
    Item dim;
    dim.size = Size(720, 1280);
    dim.color = Color4B(0, 0, 0, 128);
    items.push_back(dim);
    // Centred on the frame: x 110 to 610 and y 340 to 940, around the middle (360, 640) of the
    // visible area.
    quad(c.popup.get(), placed(110, 340));
    return items;
}

// --- Ours -----------------------------------------------------------------------------------

struct Ours {
    Image frame;
    Renderer renderer;
    Ours() { frame.initWithSize(kWidth, kHeight); }
    void draw(const std::vector<Item>& items) {
        renderer.beginFrame(frame.surface(), Viewport::worldToPixel(kVisible, kWidth, kHeight));
        // The other renderers also start each frame from opaque black, which keeps both the work
        // and the resulting pixels comparable.
        renderer.clear(Color4B(0, 0, 0, 255));
        for (const Item& it : items) {
            if (!it.texture) {
                renderer.drawSolidRect(Rect(Vec2::ZERO, it.size), it.toWorld, it.color, it.blend);
                continue;
            }
            QuadCommand q;
            q.texture = it.texture;
            q.toWorld = it.toWorld;
            q.color = it.color;
            q.blend = it.blend;
            renderer.drawQuad(q);
        }
    }
};

// Local units (y up) of a whole-texture quad to frame pixels, as texels (y down) to pixels.
AffineTransform texelToPixel(const Item& it) {
    const AffineTransform view = Viewport::worldToPixel(kVisible, kWidth, kHeight);
    // The last matrix turns texel (x, y) into local (x, height - y), so row 0 becomes the top
    // edge. For a 100-high pet, texel row 0 is at local y 100 and the lower edge of the last row
    // at 0.
    return view.concat(it.toWorld).concat(AffineTransform{1, 0, 0, -1, 0, it.size.height});
}

// Takes the box around the transformed rectangle, widens it by a pixel on each side for filtered
// edges, and clips it to the frame. An item wholly outside can give x1 <= x0 or y1 <= y0, which
// the caller must test before drawing.
void pixelBounds(const AffineTransform& m, const Size& size, int* x0, int* y0, int* x1, int* y1) {
    const Rect r = m.applyToRect(Rect(0, 0, size.width, size.height));
    *x0 = std::max(0, int(std::floor(r.getMinX())) - 1);
    *y0 = std::max(0, int(std::floor(r.getMinY())) - 1);
    *x1 = std::min(kWidth, int(std::ceil(r.getMaxX())) + 1);
    *y1 = std::min(kHeight, int(std::ceil(r.getMaxY())) + 1);
}

#if HM_HAVE_PIXMAN
// --- pixman -----------------------------------------------------------------------------------

struct Pixman {
    std::vector<Pixel> frame;
    pixman_image_t* dst = nullptr;
    // sources, masks and offsets run parallel to the items given to the constructor, one entry
    // each, so draw() must receive the same list in the same order.
    std::vector<pixman_image_t*> sources;  // per item
    std::vector<pixman_image_t*> masks;    // per item, nullptr without opacity
    std::vector<std::pair<int, int>> offsets;  // per item: source offset of untransformed items
    // Pixel memory for the tinted items. The pixman images read from it directly, so it must live
    // and stay unchanged as long as they do.
    std::vector<std::vector<Pixel>> tintedCopies;

    explicit Pixman(const std::vector<Item>& items) : frame(size_t(kWidth) * kHeight) {
        tintedCopies.reserve(items.size());  // pixman keeps pointers into them
        // pixman composites straight into `frame`, with the row stride in bytes; the summary then
        // reads the result from there without a copy.
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(frame.data()),
                                       kWidth * 4);
        for (const Item& it : items) {
            pixman_image_t* src = nullptr;
            pixman_image_t* mask = nullptr;
            const Pixel pm = premultiply(it.color);
            // Our byte order read as pixman's a8r8g8b8, where its fast paths are: the blends treat
            // channels alike, so only solid colours need red and blue swapped.
            auto color16 = [](Pixel p) {
                // Multiplying by 257 widens a byte to 16 bits with both ends exact: 0 stays 0, 128
                // becomes 32896 and 255 becomes 65535.
                return pixman_color_t{uint16_t(pixelB(p) * 257), uint16_t(pixelG(p) * 257), uint16_t(pixelR(p) * 257),
                                      uint16_t(pixelA(p) * 257)};
            };
            if (!it.texture) {
                const pixman_color_t c = color16(pm);
                src = pixman_image_create_solid_fill(&c);
            } else {
                // pixman's component-alpha mask is not a tint (it also tints the alpha used for the
                // blend), so a tinted item gets a tinted copy of its texture and an opacity mask.
                const Image& img = it.texture->getImage();
                // Alpha is left out of this test because opacity goes through the mask; a merely
                // fading item can use the shared texture without a copy.
                const bool tinted = it.color.r != 255 || it.color.g != 255 || it.color.b != 255;
                const Pixel* pixels = img.getPixels();
                if (tinted) {
                    tintedCopies.emplace_back(img.getPixels(), img.getPixels() + size_t(img.getWidth()) * img.getHeight());
                    // The tint gets alpha 255 so that it scales the colours alone. With the item's
                    // own alpha here, a translucent tinted pet would be faded twice, once in the
                    // copy and once by the mask.
                    const Pixel tint = premultiply(Color4B(it.color.r, it.color.g, it.color.b, 255));
                    for (Pixel& px : tintedCopies.back()) px = modulatePixel(px, tint);
                    pixels = tintedCopies.back().data();
                }
                src = pixman_image_create_bits(PIXMAN_a8r8g8b8, img.getWidth(), img.getHeight(),
                                               const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(pixels)),
                                               img.getWidth() * 4);
                // pixman looks up the source position for each destination pixel, so it needs the
                // pixel-to-texel direction, the inverse of how the item is placed.
                const AffineTransform inv = texelToPixel(it).inverse();
                // The comparisons are exact on purpose: anything but a shift by whole texels needs
                // filtering. The flip in texelToPixel cancels the one from world to frame, which
                // is why d is 1 and not -1 for an upright item at scale 1.
                const bool translation = inv.a == 1 && inv.b == 0 && inv.c == 0 && inv.d == 1 &&
                                         inv.tx == std::floor(inv.tx) && inv.ty == std::floor(inv.ty);
                if (translation) {
                    // The bar at (60, 1040) is 40 high, so its top is at world 1080, frame row
                    // 1120 - 1080 = 40. Its inverse, and the stored offset, is (-60, -40): frame
                    // pixel (60, 40) reads texel (0, 0).
                    offsets.push_back({int(inv.tx), int(inv.ty)});
                } else {
                    offsets.push_back({0, 0});
                    pixman_transform_t t;
                    pixman_transform_init_identity(&t);
                    // pixman's matrix is written row by row, while in AffineTransform a and b are
                    // the image of the x axis and c and d that of the y axis; hence c goes into
                    // the first row and b into the second. The entries are 16.16 fixed point, and
                    // the third row keeps its identity values.
                    t.matrix[0][0] = pixman_double_to_fixed(inv.a);
                    t.matrix[0][1] = pixman_double_to_fixed(inv.c);
                    t.matrix[0][2] = pixman_double_to_fixed(inv.tx);
                    t.matrix[1][0] = pixman_double_to_fixed(inv.b);
                    t.matrix[1][1] = pixman_double_to_fixed(inv.d);
                    t.matrix[1][2] = pixman_double_to_fixed(inv.ty);
                    pixman_image_set_transform(src, &t);
                    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                }
                if (it.color.a != 255) {
                    // Only the alpha of this mask counts, since component alpha is not enabled:
                    // 180 becomes 46260 of 65535 and scales the whole source. Solid items need no
                    // mask because their premultiplied colour already carries the opacity.
                    const pixman_color_t c{0, 0, 0, uint16_t(it.color.a * 257)};
                    mask = pixman_image_create_solid_fill(&c);
                }
            }
            // Textured items have added their offset in the branch above; this entry keeps the
            // three vectors the same length for solid ones.
            if (!it.texture) offsets.push_back({0, 0});
            sources.push_back(src);
            masks.push_back(mask);
        }
    }
    // Runs before the member vectors are destroyed, so the images go before the pixels they point
    // to.
    ~Pixman() {
        for (auto* s : sources) pixman_image_unref(s);
        for (auto* m : masks)
            if (m) pixman_image_unref(m);
        pixman_image_unref(dst);
    }
    void draw(const std::vector<Item>& items) {
        std::fill(frame.begin(), frame.end(), packPixel(0, 0, 0, 255));
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            int x0, y0, x1, y1;
            if (it.texture) {
                pixelBounds(texelToPixel(it), it.size, &x0, &y0, &x1, &y1);
            } else {
                // A solid rectangle has no rows to turn over, so its local units go to pixels
                // without the texel flip.
                const AffineTransform m = Viewport::worldToPixel(kVisible, kWidth, kHeight).concat(it.toWorld);
                pixelBounds(m, it.size, &x0, &y0, &x1, &y1);
            }
            if (x1 <= x0 || y1 <= y0) continue;
            const pixman_op_t op = it.blend == BlendFunc::ADDITIVE ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
            // Untransformed items are offsets (pixman's fast paths); the others map absolute pixels.
            const int sx = x0 + offsets[i].first, sy = y0 + offsets[i].second;
            // For the bar with offset (-60, -40) the widened box starts at (59, 39), so the source
            // is read from (-1, -1). Outside the image pixman reads transparent when no repeat is
            // set, so the extra border leaves the frame as it was.
            pixman_image_composite32(op, sources[i], masks[i], dst, sx, sy, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
};
#endif

#if HM_HAVE_SDL
// --- SDL2 software renderer --------------------------------------------------------------------

struct SdlSoftware {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;  // per item, nullptr for solid rectangles
    // Holds each created texture once, for destruction. `textures` repeats the same pointer for
    // items that share a picture, so destroying through that one would free it many times.
    std::vector<SDL_Texture*> owned;

    explicit SdlSoftware(const std::vector<Item>& items) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Leaves `textures` empty, so draw() may be called only after ok() has returned true.
        if (!renderer) return;
        // Maps each source texture to its upload, so the 220 textured items of a frame share
        // eleven SDL textures. The linear search is part of the setup and stays outside the timed
        // draws.
        std::vector<std::pair<const Texture2D*, SDL_Texture*>> made;
        for (const Item& it : items) {
            SDL_Texture* t = nullptr;
            if (it.texture) {
                for (auto& [k, v] : made)
                    if (k == it.texture) t = v;
                if (!t) {
                    // SDL blends straight alpha: upload the straight colours.
                    const Image& img = it.texture->getImage();
                    std::vector<Pixel> straight(size_t(img.getWidth()) * img.getHeight());
                    for (size_t i = 0; i < straight.size(); ++i) {
                        const Color4B c = unpremultiply(img.getPixels()[i]);
                        straight[i] = packPixel(c.r, c.g, c.b, c.a);
                    }
                    t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.getWidth(),
                                          img.getHeight());
                    SDL_UpdateTexture(t, nullptr, straight.data(), img.getWidth() * 4);
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    made.emplace_back(it.texture, t);
                    owned.push_back(t);
                }
            }
            textures.push_back(t);
        }
    }
    ~SdlSoftware() {
        // Textures go before the renderer that created them, and the renderer before the surface
        // it draws on.
        for (auto* t : owned) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return renderer != nullptr; }
    void draw(const std::vector<Item>& items) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const AffineTransform view = Viewport::worldToPixel(kVisible, kWidth, kHeight);
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            const AffineTransform m = view.concat(it.toWorld);
            // The lengths of the transformed x and y axes, hence the item's scale whatever its
            // rotation: a 90 x 100 pet on the 0.8 board becomes 72 x 80.
            const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
            // The quad's centre in pixels, its size, and its clockwise angle on screen.
            const Vec2 centre = m.apply(Vec2(it.size.width / 2, it.size.height / 2));
            const float w = it.size.width * sx, h = it.size.height * sy;
            // The rectangle as it would lie without rotation, around the transformed centre.
            // SDL_RenderCopyExF turns it about that centre when given no other point.
            const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
            if (!textures[i]) {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, it.color.r, it.color.g, it.color.b, it.color.a);
                SDL_RenderFillRectF(renderer, &dst);
                continue;
            }
            // Colour and alpha modulation belong to the texture, not to the draw, so they are set
            // for each item, white included; otherwise a tinted pet would pass its tint on to the
            // next one that shares its texture.
            SDL_SetTextureColorMod(textures[i], it.color.r, it.color.g, it.color.b);
            SDL_SetTextureAlphaMod(textures[i], it.color.a);
            // The direction of the item's x axis in frame pixels, where y points down, so a
            // positive angle is clockwise as SDL expects. A pet placed at 90 degrees has b = -1 in
            // the world and +1 after the flip to the frame, which gives 90.
            const double angle = std::atan2(double(m.b), double(m.a)) * 180.0 / 3.14159265358979;
            SDL_RenderCopyExF(renderer, textures[i], nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue draw commands; flushing makes this call include the rasterising, which
        // would otherwise fall outside the measured time.
        SDL_RenderFlush(renderer);
    }
};
#endif

const Content& content() {
    // Built on first use. The item lists call content() while they are being initialised, so it is
    // complete before them and, as statics are destroyed in reverse order, outlives the pointers
    // they keep.
    static Content c;
    return c;
}
const std::vector<Item>& frameItems() {
    static std::vector<Item> items = makeFrame(content(), 1.0f);
    return items;
}
const std::vector<Item>& scaledBoardItems() {
    static std::vector<Item> items = makeFrame(content(), 0.8f);
    return items;
}

void BM_FrameOurs(benchmark::State& state) {
    Ours ours;
    for (auto _ : state) {
        ours.draw(frameItems());
        benchmark::DoNotOptimize(ours.frame.getPixels());
    }
    state.counters["pixels"] = double(ours.renderer.stats().pixels);
}
BENCHMARK(BM_FrameOurs)->Unit(benchmark::kMillisecond);

void BM_FrameOursScaledBoard(benchmark::State& state) {
    Ours ours;
    for (auto _ : state) {
        ours.draw(scaledBoardItems());
        benchmark::DoNotOptimize(ours.frame.getPixels());
    }
}
BENCHMARK(BM_FrameOursScaledBoard)->Unit(benchmark::kMillisecond);

#if HM_HAVE_PIXMAN
void BM_FramePixman(benchmark::State& state) {
    Pixman pixman(frameItems());
    for (auto _ : state) {
        pixman.draw(frameItems());
        benchmark::DoNotOptimize(pixman.frame.data());
    }
}
BENCHMARK(BM_FramePixman)->Unit(benchmark::kMillisecond);
#endif

#if HM_HAVE_SDL
void BM_FrameSdlSoftware(benchmark::State& state) {
    SdlSoftware sdl(frameItems());
    if (!sdl.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    for (auto _ : state) sdl.draw(frameItems());
}
BENCHMARK(BM_FrameSdlSoftware)->Unit(benchmark::kMillisecond);
#endif

// Per-frame times of `frames` draws: median and 90th percentile in milliseconds.
std::pair<double, double> timeFrames(const std::function<void()>& draw, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) draw();  // warm caches
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // With 200 frames these are the sorted entries 100 and 180. `frames` must be at least 1, as an
    // empty vector has no entry to return.
    return {ms[ms.size() / 2], ms[size_t(ms.size() * 0.9)]};
}

void printSummary(const char* title, const std::vector<Item>& items) {
    const int frames = 200;
    Ours ours;
    const auto o = timeFrames([&] { ours.draw(items); }, frames);
    std::printf("\n%s, 720 x 960, %zu draws, %d frames each, one core:\n", title, items.size(), frames);
    std::printf("  %-22s median %6.3f ms   p90 %6.3f ms\n", "ours", o.first, o.second);
#if HM_HAVE_PIXMAN
    Pixman pixman(items);
    const auto p = timeFrames([&] { pixman.draw(items); }, frames);
    std::printf("  %-22s median %6.3f ms   p90 %6.3f ms   ours/pixman %.2f (median), %.2f (p90)\n", "pixman", p.first,
                p.second, o.first / p.first, o.second / p.second);
    int maxDiff = 0;
    size_t over2 = 0;
    for (size_t i = 0; i < pixman.frame.size(); ++i) {
        int d = 0;
        for (int c = 0; c < 4; ++c) {
            // Both frames keep the channels in the same byte positions, so they are compared byte
            // by byte without a swap, alpha included. A pixel with differences 0, 1, 3 and 0 has d
            // = 3 and counts once in over2.
            const int a = int((ours.frame.getPixels()[i] >> (8 * c)) & 0xFF), b = int((pixman.frame[i] >> (8 * c)) & 0xFF);
            d = std::max(d, std::abs(a - b));
        }
        maxDiff = std::max(maxDiff, d);
        over2 += d > 2;
    }
    std::printf("  output vs pixman: max per-channel difference %d, pixels differing by more than 2: %zu of %zu\n",
                maxDiff, over2, pixman.frame.size());
    if (const char* dump = std::getenv("HM_BENCH_DUMP")) {
        // The list is recognised by its address: anything other than the object returned by
        // frameItems() is saved under the "frame_scaled" names.
        const std::string stem = std::string(dump) + "/" + (&items == &frameItems() ? "frame" : "frame_scaled");
        ours.frame.saveToFile(stem + "_ours.png");
        Image pix;
        pix.initWithPixels(pixman.frame.data(), kWidth, kHeight);
        pix.saveToFile(stem + "_pixman.png");
    }
#endif
#if HM_HAVE_SDL
    SdlSoftware sdl(items);
    if (sdl.ok()) {
        const auto s = timeFrames([&] { sdl.draw(items); }, frames);
        std::printf("  %-22s median %6.3f ms   p90 %6.3f ms   ours/sdl %.2f (median), %.2f (p90)\n", "SDL2 software",
                    s.first, s.second, o.first / s.first, o.second / s.second);
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so what is left beyond the program's name
    // is unknown and ends the run before any timing.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs whatever benchmark filter was given, because the summary does its own timing and does
    // not use the results above.
    printSummary("Gameplay frame", frameItems());
    printSummary("The same with the board scaled to 0.8", scaledBoardItems());
    return 0;
}
