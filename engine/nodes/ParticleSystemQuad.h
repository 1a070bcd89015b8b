#pragma once
// A particle system drawn as one textured, tinted, rotated square per particle.
#include <string>

#include "engine/nodes/ParticleSystem.h"

namespace eng {

class ParticleSystemQuad : public ParticleSystem {
public:
    // From a particle plist; never null (a bad file gives an empty system, logged).
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    static ParticleSystemQuad* create();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace eng
