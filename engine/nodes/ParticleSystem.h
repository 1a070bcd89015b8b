#pragma once
// A particle emitter: emits, moves, colours and retires particles every frame (gravity or radius
// mode). ParticleSystemQuad draws them; this class is the simulation and the settings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystemConfig.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// One live particle, in the emitter's space (see ParticleSystem::particleDrawPosition).
struct Particle {
    Vec2 pos;
    Vec2 startPos;  // emitter origin when emitted: world (FREE) or parent space (RELATIVE)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

// Randomness comes from a generator of the system's own: the same seed and the same frames give
// the same particles. Each new system takes the next seed of a process-wide sequence;
// setRandomSeed fixes one. Every setter is safe in either emitter mode.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = ParticleSystemConfig::kDurationInfinity;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = ParticleSystemConfig::kEndSizeEqualToStart;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = ParticleSystemConfig::kEndRadiusEqualToStart;
    using Mode = ParticleEmitterMode;
    using PositionType = ParticlePositionType;

    bool init() override;
    bool initWithTotalParticles(int count);
    // A particle plist file (packaged name or full path); a missing or empty file is logged and
    // gives a system with no particles.
    bool initWithFile(const std::string& plistFile);
    // `baseDir` is where the texture file name is looked for first.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& baseDir = "",
                            const std::string& sourceName = "<dictionary>");

    // --- Life cycle -------------------------------------------------------------------------
    // Starts emitting again from nothing (live particles are dropped).
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return count_ >= config_.totalParticles; }
    int getParticleCount() const { return count_; }
    // Removes the node from its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setRandomSeed(uint64_t seed);
    uint64_t getRandomSeed() const { return seed_; }

    // --- Settings -----------------------------------------------------------------------------
    const ParticleSystemConfig& getConfig() const { return config_; }
    // Bounded to [0, kMaxParticles]; live particles beyond the new count are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.totalParticles; }
    void setDuration(float d) { config_.duration = d < 0 ? DURATION_INFINITY : d; }
    float getDuration() const { return config_.duration; }
    void setLife(float v) { config_.life = v > 0 ? v : 0; }
    float getLife() const { return config_.life; }
    void setLifeVar(float v) { config_.lifeVar = v; }
    float getLifeVar() const { return config_.lifeVar; }
    void setAngle(float v) { config_.angle = v; }
    float getAngle() const { return config_.angle; }
    void setAngleVar(float v) { config_.angleVar = v; }
    float getAngleVar() const { return config_.angleVar; }
    void setSourcePosition(const Vec2& v) { config_.sourcePosition = v; }
    const Vec2& getSourcePosition() const { return config_.sourcePosition; }
    void setPosVar(const Vec2& v) { config_.posVar = v; }
    const Vec2& getPosVar() const { return config_.posVar; }
    void setStartColor(const Color4F& v) { config_.startColor = v; }
    const Color4F& getStartColor() const { return config_.startColor; }
    void setStartColorVar(const Color4F& v) { config_.startColorVar = v; }
    const Color4F& getStartColorVar() const { return config_.startColorVar; }
    void setEndColor(const Color4F& v) { config_.endColor = v; }
    const Color4F& getEndColor() const { return config_.endColor; }
    void setEndColorVar(const Color4F& v) { config_.endColorVar = v; }
    const Color4F& getEndColorVar() const { return config_.endColorVar; }
    void setStartSize(float v) { config_.startSize = v > 0 ? v : 0; }
    float getStartSize() const { return config_.startSize; }
    void setStartSizeVar(float v) { config_.startSizeVar = v; }
    float getStartSizeVar() const { return config_.startSizeVar; }
    void setEndSize(float v) { config_.endSize = (v >= 0 || v == START_SIZE_EQUAL_TO_END_SIZE) ? v : 0; }
    float getEndSize() const { return config_.endSize; }
    void setEndSizeVar(float v) { config_.endSizeVar = v; }
    float getEndSizeVar() const { return config_.endSizeVar; }
    void setStartSpin(float v) { config_.startSpin = v; }
    float getStartSpin() const { return config_.startSpin; }
    void setStartSpinVar(float v) { config_.startSpinVar = v; }
    float getStartSpinVar() const { return config_.startSpinVar; }
    void setEndSpin(float v) { config_.endSpin = v; }
    float getEndSpin() const { return config_.endSpin; }
    void setEndSpinVar(float v) { config_.endSpinVar = v; }
    float getEndSpinVar() const { return config_.endSpinVar; }
    void setEmissionRate(float v) { config_.emissionRate = v > 0 ? v : 0; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmitterMode(Mode mode) { config_.emitterMode = mode; }
    Mode getEmitterMode() const { return config_.emitterMode; }
    void setGravity(const Vec2& v) { config_.gravity = v; }
    const Vec2& getGravity() const { return config_.gravity; }
    void setSpeed(float v) { config_.speed = v; }
    float getSpeed() const { return config_.speed; }
    void setSpeedVar(float v) { config_.speedVar = v; }
    float getSpeedVar() const { return config_.speedVar; }
    void setTangentialAccel(float v) { config_.tangentialAccel = v; }
    float getTangentialAccel() const { return config_.tangentialAccel; }
    void setTangentialAccelVar(float v) { config_.tangentialAccelVar = v; }
    float getTangentialAccelVar() const { return config_.tangentialAccelVar; }
    void setRadialAccel(float v) { config_.radialAccel = v; }
    float getRadialAccel() const { return config_.radialAccel; }
    void setRadialAccelVar(float v) { config_.radialAccelVar = v; }
    float getRadialAccelVar() const { return config_.radialAccelVar; }
    void setRotationIsDir(bool v) { config_.rotationIsDir = v; }
    bool getRotationIsDir() const { return config_.rotationIsDir; }
    void setStartRadius(float v) { config_.startRadius = v; }
    float getStartRadius() const { return config_.startRadius; }
    void setStartRadiusVar(float v) { config_.startRadiusVar = v; }
    float getStartRadiusVar() const { return config_.startRadiusVar; }
    void setEndRadius(float v) { config_.endRadius = v; }
    float getEndRadius() const { return config_.endRadius; }
    void setEndRadiusVar(float v) { config_.endRadiusVar = v; }
    float getEndRadiusVar() const { return config_.endRadiusVar; }
    void setRotatePerSecond(float v) { config_.rotatePerSecond = v; }
    float getRotatePerSecond() const { return config_.rotatePerSecond; }
    void setRotatePerSecondVar(float v) { config_.rotatePerSecondVar = v; }
    float getRotatePerSecondVar() const { return config_.rotatePerSecondVar; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    PositionType getPositionType() const { return config_.positionType; }
    void setBlendFunc(const BlendFunc& blend) { config_.blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blendFunc; }
    // Additive blending on or off.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }

    // --- Particles --------------------------------------------------------------------------
    const Particle* getParticles() const { return particles_.data(); }
    // Where a particle is drawn, in this node's space, for the node's world transform now (it
    // follows the position type).
    Vec2 particleDrawPosition(const Particle& p, const AffineTransform& nodeToWorld) const;

    void update(float dt) override;

    // A white soft dot used when a file names no usable texture.
    static Texture2D* defaultTexture();

protected:
    float random11();
    void addParticle();
    bool durationReached() const;

    ParticleSystemConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    int count_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    uint64_t seed_ = 0;
    uint64_t randomState_ = 0;
};

}  // namespace eng
