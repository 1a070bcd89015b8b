/*
 * Creates particle systems and draws their live particles, one quad command each. The factories
 * build an empty system first and then load settings into it, so a failed load still returns a
 * system. Drawing reads the particle array, texture and blend settings kept by the base class and
 * changes none of them.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

ParticleSystemQuad* ParticleSystemQuad::create() { return createAutoreleased<ParticleSystemQuad>(); }

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    ParticleSystemQuad* system = create();
    system->initWithFile(plistFile);
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    ParticleSystemQuad* system = create();
    system->initWithDictionary(dictionary);
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    ParticleSystemQuad* system = create();
    system->setTotalParticles(count);
    return system;
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (count_ == 0) return;
    Texture2D* texture = texture_ ? texture_.get() : defaultTexture();
    QuadCommand quad;
    quad.texture = texture;
    // Texels are premultiplied and the renderer premultiplies the tint: a file's straight-alpha
    // source factor means "the source as it is" here.
    BlendFunc blend = config_.blendFunc;
    // With SRC_ALPHA the alpha would be applied twice: white at half alpha is already stored as
    // 0.5 and would come out as 0.25.
    if (blend.src == BlendFactor::SRC_ALPHA) blend.src = BlendFactor::ONE;
    quad.blend = blend;
    const float opacity = getDisplayedOpacity() / 255.f;
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    // Clamping comes first because a colour may drift outside 0 to 1, and a value such as 1.2
    // would wrap in the byte conversion instead of giving 255.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[size_t(i)];
        const Vec2 pos = particleDrawPosition(p, nodeToWorld);
        // Written as a negated comparison so that a NaN size is skipped along with zero and
        // negative ones.
        if (!(p.size > 0) || !std::isfinite(pos.x) || !std::isfinite(pos.y) ||
            std::fabs(pos.x) > ParticleSystemConfig::kMaxMagnitude || std::fabs(pos.y) > ParticleSystemConfig::kMaxMagnitude)
            continue;
        const float size = std::min(p.size, ParticleSystemConfig::kMaxMagnitude);
        quad.color = Color4B(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity));
        if (quad.color.a == 0 && blend.dst != BlendFactor::ONE) continue;
        // Square of `size` centred on the particle, turned clockwise by its rotation.
        const float r = -p.rotation * 0.017453292519943295f;
        const float cs = std::cos(r), sn = std::sin(r);
        // Separate scales for each axis make a non-square texture fill a square of side `size`.
        const float kx = size / texW, ky = size / texH;
        const float hw = texW * 0.5f, hh = texH * 0.5f;
        // local texture-sized quad -> centred, scaled, rotated, placed
        AffineTransform m{cs * kx, sn * kx, -sn * ky, cs * ky, 0, 0};
        // Picks the translation that puts the texture's centre (hw, hh) on the particle. For size
        // 32, a 64-pixel-wide texture and no rotation, m.a is 0.5 and hw is 32, so tx is pos.x -
        // 16.
        m.tx = pos.x - (m.a * hw + m.c * hh);
        m.ty = pos.y - (m.b * hw + m.d * hh);
        quad.toWorld = nodeToWorld.concat(m);
        quad.size = Size(texW, texH);
        renderer.drawQuad(quad);
    }
}

}  // namespace eng
