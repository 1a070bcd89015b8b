// Visual nodes: drawing a 60-glyph bitmap-font label and a TrueType label, one frame of a
// 200-particle system (update and draw), and laying out a 300-character multi-line label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

namespace {

using namespace eng;

const std::string kScoreFont = std::string(HM_RESOURCES_DIR) + "/fonts/score22.fnt";
const std::string kBodyFont = std::string(HM_RESOURCES_DIR) + "/fonts/body28.fnt";

// The game's 720 x 960 frame.
struct Frame {
    Image image;
    Renderer renderer;
    Frame() {
        image.initWithSize(720, 960);
        renderer.beginFrame(image.surface(), Viewport::worldToPixel(Rect(0, 0, 720, 960), 720, 960));
    }
};

void BM_DrawBMFontLabel60Glyphs(benchmark::State& state) {
    Frame frame;
    RefPtr<Label> label = Label::createWithBMFont(kScoreFont, "Score 1234567890 Level 42 Moves 17 Target 25000 Stars 3 OK");
    label->setPosition(360, 480);
    label->setColor(Color3B(255, 200, 80));
    if (label->getLayout().glyphs.size() < 50) state.SkipWithError("font did not load");
    for (auto _ : state) {
        label->visit(frame.renderer, AffineTransform::IDENTITY, true);
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = double(label->getLayout().glyphs.size());
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_DrawBMFontLabel60Glyphs)->Unit(benchmark::kMicrosecond);

// The exit dialog's question in its TrueType font at size 45, glyphs already in the atlas.
void BM_DrawTTFLabel(benchmark::State& state) {
    Frame frame;
    RefPtr<Label> label = Label::createWithTTF("Do you want to quit ?", std::string(HM_RESOURCES_DIR) + "/torvena/cambria.ttf", 45);
    label->setPosition(360, 480);
    if (label->getLayout().glyphs.empty()) state.SkipWithError("font did not load");
    for (auto _ : state) {
        label->visit(frame.renderer, AffineTransform::IDENTITY, true);
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = double(label->getLayout().glyphs.size());
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_DrawTTFLabel)->Unit(benchmark::kMicrosecond);

// A full 200-particle gravity system (a burst's worth), one update: emission, motion, colour.
void BM_Update200Particles(benchmark::State& state) {
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithTotalParticles(200);
    system->setEmissionRate(400);
    system->setLife(1000);
    system->setSpeed(50);
    system->setSpeedVar(20);
    system->setAngleVar(180);
    system->setGravity(Vec2(0, -30));
    system->setRadialAccel(5);
    system->setTangentialAccel(3);
    system->setStartSize(12);
    system->setEndSize(2);
    system->setStartColor(Color4F(1, 1, 1, 1));
    system->setEndColor(Color4F(1, 0.5f, 0, 0));
    while (system->getParticleCount() < 200) system->update(1.0f / 60.0f);
    for (auto _ : state) {
        system->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(system->getParticles());
    }
    state.counters["particles"] = system->getParticleCount();
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_Update200Particles)->Unit(benchmark::kMicrosecond);

// The same system drawn as 200 tinted, rotated quads of about 8 pixels into the frame.
void BM_Draw200Particles(benchmark::State& state) {
    Frame frame;
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::createWithTotalParticles(200);
    system->setEmissionRate(400);
    system->setLife(1000);
    system->setSpeed(60);
    system->setAngleVar(180);
    system->setStartSize(8);
    system->setStartSpinVar(180);
    system->setPosition(360, 480);
    while (system->getParticleCount() < 200) system->update(1.0f / 60.0f);
    for (auto _ : state) {
        system->visit(frame.renderer, AffineTransform::IDENTITY, true);
        benchmark::ClobberMemory();
    }
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_Draw200Particles)->Unit(benchmark::kMicrosecond);

// Building a 300-character label of several wrapped and explicit lines: font lookup, layout, size.
void BM_Build300CharMultiLineLabel(benchmark::State& state) {
    std::string text;
    while (text.size() < 300) text += "Collect the flowers before the moves run out!\nChain seven pets for a bomb. ";
    text.resize(300);
    Label::createWithBMFont(kBodyFont, "warm-up");  // the font's first load is not what we measure
    for (auto _ : state) {
        Label* label = Label::createWithBMFont(kBodyFont, text, TextHAlignment::CENTER, 600);
        benchmark::DoNotOptimize(label->getContentSize());
        AutoreleasePool::getInstance().clear();
    }
    Label* label = Label::createWithBMFont(kBodyFont, text, TextHAlignment::CENTER, 600);
    state.counters["lines"] = label->getLineCount();
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_Build300CharMultiLineLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
