// Particle plists on arbitrary bytes: loading, a few frames of simulation and drawing must never
// crash, and the particle count must stay within its bound whatever the file asks for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ParticleSystemTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::Value root = eng::Plist::readString(fuzz::text(data, size), "fuzz");
    {
        eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create(root.asValueMap());
        if (!system) std::abort();  // never null: a bad file gives an empty system
        system->setRandomSeed(1);
        for (int frame = 0; frame < 8; ++frame) {
            system->update(1.0f / 60.0f);
            if (system->getParticleCount() > system->getTotalParticles() ||
                system->getTotalParticles() > eng::ParticleSystemConfig::kMaxParticles)
                std::abort();
        }
        // One small frame: every particle's quad goes through the renderer's set-up and clipping.
        eng::Image image;
        image.initWithSize(8, 8);
        eng::Renderer renderer;
        renderer.beginFrame(image.surface(), eng::AffineTransform{1, 0, 0, -1, 4, 4});
        system->visit(renderer, eng::AffineTransform::IDENTITY, true);
    }
    eng::AutoreleasePool::getInstance().clear();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::purgeParticleTextures();
    return 0;
}
