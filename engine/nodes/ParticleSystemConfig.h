#pragma once
// Every emitter setting of a particle system as plain data, and its reading from a particle plist.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"

namespace eng {

enum class ParticleEmitterMode { GRAVITY = 0, RADIUS = 1 };
// FREE: emitted particles stay where they are in the world when the emitter moves. RELATIVE: they
// move with the emitter's parent but not with the emitter. GROUPED: they move with the emitter.
enum class ParticlePositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

struct ParticleSystemConfig {
    // Bound on the particle count, whatever a file asks for (a count is memory and per-frame work).
    static constexpr int kMaxParticles = 10000;
    // Bound on every other magnitude read from a file, so positions and sizes stay finite.
    static constexpr float kMaxMagnitude = 1e6f;
    static constexpr float kDurationInfinity = -1;
    static constexpr float kEndSizeEqualToStart = -1;
    static constexpr float kEndRadiusEqualToStart = -1;

    int totalParticles = 0;
    float duration = kDurationInfinity;  // seconds of emission, kDurationInfinity for no end
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;       // degrees, counter-clockwise from +x
    Vec2 sourcePosition;                 // where particles start, in the emitter's space
    Vec2 posVar;
    Color4F startColor{1, 1, 1, 1}, startColorVar;
    Color4F endColor{1, 1, 1, 1}, endColorVar;
    float startSize = 0, startSizeVar = 0;
    float endSize = kEndSizeEqualToStart, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;  // degrees, clockwise
    float endSpin = 0, endSpinVar = 0;
    float emissionRate = 0;              // particles per second
    ParticleEmitterMode emitterMode = ParticleEmitterMode::GRAVITY;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    bool rotationIsDir = false;
    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = kEndRadiusEqualToStart, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees per second
    ParticlePositionType positionType = ParticlePositionType::FREE;
    BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

// What a particle plist holds beyond the settings.
struct ParticlePlist {
    ParticleSystemConfig config;
    Vec2 position;                // "sourcePositionx/y": where the emitter node is placed
    std::string textureFileName;  // as written
    std::string textureImageData; // base64 of a (gzipped) picture, as written
};

// Reads the common particle plist keys. Values that are missing take the defaults above; values
// out of their range (a count beyond kMaxParticles, a negative life or size, a number that is not
// finite or beyond kMaxMagnitude, an unknown mode) are logged once per file and bounded.
ParticlePlist readParticlePlist(const ValueMap& dictionary, const std::string& sourceName);

}  // namespace eng
