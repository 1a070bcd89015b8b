// The yardstick's backends timed interleaved in one process on the variants the game cares about:
// the shared frame with the board at its scales (1.0, 0.8, 0.5) and series of small sprites
// (100, 1,000 and 10,000 draws of 24 x 24 and of 90 x 100). Each round every backend draws
// `frames` frames, the order rotating, and the ratio of its median to pixman's in that round is
// kept; the table gives the median ratio, its quartiles and its range. `--check` draws every
// variant once and fails when our output is more than 2 levels off pixman's on any channel.
//
//   bench_render_series [--rounds R] [--frames N] [--only a,b] [--variant NAME] [--check] [--out DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

extern "C" {
#include "backend.h"
#include "scene.h"
extern Backend backend_engine;
}

namespace {

std::vector<Backend*> available() {
    std::vector<Backend*> all{&backend_engine, &backend_pixman};
#if HM_HAVE_QT
    all.push_back(&backend_qt);
#endif
#if HM_HAVE_CAIRO
    all.push_back(&backend_cairo);
#endif
    return all;
}

// One variant: how to set up ops[] and how many times a frame draws the ops after the clear.
struct Variant {
    std::string name;
    float boardScale = 1;  // 0: a sprite series
    int sprites = 0, spriteW = 0, spriteH = 0;
    bool boardOnly = false;  // the ops before the dim layer: the board the popup hides
};

std::vector<Variant> variants() {
    std::vector<Variant> v{{"frame", 1.0f}, {"frame-board-0.8", 0.8f}, {"frame-board-0.5", 0.5f}};
    for (float s : {1.0f, 0.8f, 0.5f}) {
        char name[32];
        std::snprintf(name, sizeof name, "board-only-%.1f", double(s));
        v.push_back({name, s, 0, 0, 0, true});
    }
    for (int n : {100, 1000, 10000}) {
        v.push_back({"sprites-24x24-" + std::to_string(n), 0, n, 24, 24});
        v.push_back({"sprites-90x100-" + std::to_string(n), 0, n, 90, 100});
    }
    return v;
}

// As the yardstick scales the board: tiles and pets become scaled draws about the board's centre.
void scaleBoard(float s) {
    const float bx = FRAME_W * .5f, by = 130 + 9 * 90 * .5f;
    for (int i = 0; i < n_ops; i++) {
        Op* o = &ops[i];
        if (o->layer == L_TILES || o->layer == L_PETS) {
            const float cx = o->dx + o->sw * .5f, cy = o->dy + o->sh * .5f;
            o->kind = OP_XFORM;
            o->cx = bx + (cx - bx) * s;
            o->cy = by + (cy - by) * s;
            o->angle = 0;
            o->scale = s;
        } else if (o->layer == L_ROT) {
            o->cx = bx + (o->cx - bx) * s;
            o->cy = by + (o->cy - by) * s;
            o->scale *= s;
        }
    }
}

// ops[0] is the clear, ops[1 .. kSpriteOps] the sprites (the yardstick keeps at most 512 ops and
// its backends prepare each op's tint and opacity at init). A frame of n sprites draws them n / 500
// times, moving them to the next 500 of n scattered positions before each pass, so no sprite lands
// on itself. Every fifth sprite is faded and every seventh tinted, as pets and particles are.
constexpr int kSpriteOps = 500;
int spriteOps(const Variant& v) { return std::min(v.sprites, kSpriteOps); }
std::vector<std::pair<int, int>> spritePositions;

void buildSprites(const Variant& v) {
    n_ops = 0;
    Op* clear = &ops[n_ops++];
    std::memset(clear, 0, sizeof *clear);
    clear->kind = OP_CLEAR;
    uint32_t rng = 7;
    auto next = [&rng](int range) {
        rng = rng * 1664525u + 1013904223u;
        return int((rng >> 8) % uint32_t(range));
    };
    spritePositions.clear();
    for (int i = 0; i < v.sprites; ++i) spritePositions.push_back({next(FRAME_W - v.spriteW), next(FRAME_H - v.spriteH)});
    for (int i = 0; i < spriteOps(v); ++i) {
        Op* o = &ops[n_ops++];
        std::memset(o, 0, sizeof *o);
        o->kind = OP_IMAGE;
        o->layer = L_PETS;
        o->img = IMG_PET0 + i % 6;
        // 24 x 24: the pet's left ear and cheek, which hold transparent, soft and opaque texels.
        o->sx = v.spriteW == 90 ? 0 : 10;
        o->sy = v.spriteW == 90 ? 0 : 14;
        o->sw = o->dw = v.spriteW;
        o->sh = o->dh = v.spriteH;
        o->r = o->g = o->b = o->a = 255;
        if (i % 5 == 2) o->a = 150;
        if (i % 7 == 3) { o->r = 255; o->g = 210; o->b = 140; }
        o->scale = 1;
    }
}

// The scene is built once (its images come from one random sequence); each variant starts from
// a copy of its ops.
void setUp(const Variant& v) {
    static std::vector<Op> original;
    static int originalCount = 0;
    if (original.empty()) {
        scene_build();
        original.assign(ops, ops + n_ops);
        originalCount = n_ops;
    }
    std::copy(original.begin(), original.end(), ops);
    n_ops = originalCount;
    if (v.sprites > 0) buildSprites(v);
    else if (v.boardScale != 1.f) scaleBoard(v.boardScale);
}

void drawFrame(Backend* b, const Variant& v) {
    if (v.boardOnly) {
        int end = 0;
        while (end < n_ops && ops[end].layer < L_DIM) ++end;
        b->draw(0, end);
    } else if (v.sprites == 0) {
        b->draw(0, n_ops);
    } else {
        b->draw(0, 1);
        for (int done = 0; done < v.sprites; done += spriteOps(v)) {
            const int n = std::min(spriteOps(v), v.sprites - done);
            for (int i = 0; i < n; ++i) {
                ops[1 + i].dx = spritePositions[size_t(done + i)].first;
                ops[1 + i].dy = spritePositions[size_t(done + i)].second;
            }
            b->draw(1, 1 + n);
        }
    }
    b->finish();
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double batchMedian(Backend* b, const Variant& v, int frames) {
    std::vector<double> t(static_cast<size_t>(frames));
    for (double& x : t) {
        const double a = nowMs();
        drawFrame(b, v);
        x = nowMs() - a;
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double pct(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const int k = std::clamp(int(p / 100.0 * double(v.size()) + 0.999999) - 1, 0, int(v.size()) - 1);
    return v[size_t(k)];
}

// Largest channel difference between two frames (0xAARRGGBB).
struct Difference {
    int worst = 0, x = 0, y = 0;
    uint32_t ours = 0, theirs = 0;
};
Difference maxDifference(const uint32_t* a, int strideA, const uint32_t* b, int strideB) {
    Difference d;
    for (int y = 0; y < FRAME_H; ++y) {
        const uint32_t* pa = a + y * (strideA / 4);
        const uint32_t* pb = b + y * (strideB / 4);
        for (int x = 0; x < FRAME_W; ++x)
            for (int s = 0; s < 32; s += 8) {
                const int e = std::abs(int(pa[x] >> s & 255) - int(pb[x] >> s & 255));
                if (e > d.worst) d = {e, x, y, pa[x], pb[x]};
            }
    }
    return d;
}

void writePng(const std::string& path, const uint32_t* px, int stride) {
    // The yardstick's byte order is B, G, R, A: swap to ours for the PNG writer.
    eng::Image image;
    image.initWithSize(FRAME_W, FRAME_H);
    for (int y = 0; y < FRAME_H; ++y)
        for (int x = 0; x < FRAME_W; ++x) {
            const uint32_t p = px[y * (stride / 4) + x];
            image.getPixels()[y * FRAME_W + x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
        }
    image.saveToFile(path);
}

bool selected(const char* only, const char* name) {
    if (!only) return true;
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 9, frames = 20, warm = 5;
    bool check = false;
    const char* only = nullptr;
    const char* variantName = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup" && i + 1 < argc) warm = std::max(0, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--variant" && i + 1 < argc) variantName = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--check") check = true;
        else {
            std::fprintf(stderr, "usage: %s [--rounds R] [--frames N] [--warmup N] [--only a,b] [--variant NAME] [--check] [--out DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    std::vector<Backend*> chosen;
    for (Backend* b : available())
        if (b == &backend_pixman || b == &backend_engine || selected(only, b->name)) chosen.push_back(b);
    int failures = 0;
    std::printf("| variant | backend | median ms | ratio to pixman: median | p25..p75 | min..max | max diff vs pixman |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Variant& v : variants()) {
        if (variantName && v.name != variantName) continue;
        setUp(v);
        for (Backend* b : chosen) b->init();
        // Output first, from one clean frame each.
        std::vector<Difference> diff(chosen.size());
        std::vector<uint32_t> reference(size_t(FRAME_W) * FRAME_H);
        drawFrame(&backend_pixman, v);
        int refStride = 0;
        const uint32_t* ref = backend_pixman.pixels(&refStride);
        for (int y = 0; y < FRAME_H; ++y) std::memcpy(&reference[size_t(y) * FRAME_W], ref + y * (refStride / 4), FRAME_W * 4);
        for (size_t k = 0; k < chosen.size(); ++k) {
            drawFrame(chosen[k], v);
            int stride = 0;
            const uint32_t* px = chosen[k]->pixels(&stride);
            diff[k] = maxDifference(px, stride, reference.data(), FRAME_W * 4);
            if (out) writePng(std::string(out) + "/" + v.name + "-" + chosen[k]->name + ".png", px, stride);
        }
        if (check) {
            const size_t ours = 0;  // backend_engine is first
            const Difference& d = diff[ours];
            std::printf("| %s | %s | - | - | - | - | %d (at %d, %d: %08x, pixman %08x) |\n", v.name.c_str(),
                        chosen[ours]->name, d.worst, d.x, d.y, d.ours, d.theirs);
            if (d.worst > 2) ++failures;
        } else {
            for (Backend* b : chosen)
                for (int f = 0; f < warm; ++f) drawFrame(b, v);
            std::vector<std::vector<double>> med(chosen.size(), std::vector<double>(size_t(rounds)));
            const size_t refIndex = 1;  // backend_pixman is second
            for (int r = 0; r < rounds; ++r)
                for (size_t j = 0; j < chosen.size(); ++j) {
                    const size_t k = (j + size_t(r)) % chosen.size();
                    med[k][size_t(r)] = batchMedian(chosen[k], v, frames);
                }
            for (size_t k = 0; k < chosen.size(); ++k) {
                std::vector<double> ratio(static_cast<size_t>(rounds));
                for (int r = 0; r < rounds; ++r) ratio[size_t(r)] = med[k][size_t(r)] / med[refIndex][size_t(r)];
                std::printf("| %s | %s | %.3f | %.3f | %.3f..%.3f | %.3f..%.3f | %d |\n", v.name.c_str(), chosen[k]->name,
                            pct(med[k], 50), pct(ratio, 50), pct(ratio, 25), pct(ratio, 75), pct(ratio, 0), pct(ratio, 100),
                            diff[k].worst);
            }
            if (diff[0].worst > 2) ++failures;
        }
        std::fflush(stdout);
        for (Backend* b : chosen) b->destroy();
    }
    if (failures) std::printf("\n%d variant(s) more than 2 levels off pixman\n", failures);
    return failures ? 1 : 0;
}
