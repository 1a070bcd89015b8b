/*
 * Builds a particle system's settings from a plist dictionary, replacing unusable numbers instead
 * of failing. A local reader looks up the keys by name, and its helpers turn missing, non-finite,
 * oversized or negative values into usable ones. They share one flag, so only the first such
 * complaint is logged. The particle count and life must be read before the emission rate, which
 * may be derived from both.
 */
#include "engine/nodes/ParticleSystemConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Keeps references to the dictionary and the source name, so both must outlive it; a temporary
// passed as either would leave it dangling.
class Reader {
public:
    Reader(const ValueMap& dict, const std::string& source) : dict_(dict), source_(source) {}

    const Value* find(const char* key) const {
        auto it = dict_.find(key);
        return it == dict_.end() ? nullptr : &it->second;
    }

    // A missing key gives the fallback silently. The finite test comes before the magnitude test
    // because a NaN would pass the latter, every comparison with it being false. An oversized
    // value keeps its sign: -5000000 becomes -1000000.
    float number(const char* key, float fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        const double d = v->asDouble();
        if (!std::isfinite(d)) return complain(key, "is not a finite number", fallback);
        if (std::fabs(d) > ParticleSystemConfig::kMaxMagnitude)
            return complain(key, "is beyond the bound", float(std::copysign(ParticleSystemConfig::kMaxMagnitude, d)));
        return float(d);
    }

    // The sign test runs after number() has bounded the value, and a negative result becomes 0
    // rather than the fallback.
    float nonNegative(const char* key, float fallback) {
        const float v = number(key, fallback);
        return v < 0 ? complain(key, "is negative", 0) : v;
    }

    // Does no range check, so callers must check the result before treating it as an enum value.
    int integer(const char* key, int fallback) {
        const Value* v = find(key);
        return v ? v->asInt() : fallback;
    }

    // Returns the replacement even when the message is suppressed, so a caller can log and
    // substitute in one expression.
    float complain(const char* key, const char* what, float replacement) {
        if (!complained_) logWarning("%s: particle setting \"%s\" %s; using %g", source_.c_str(), key, what, replacement);
        complained_ = true;
        return replacement;
    }

    // A missing channel, alpha included, reads as 0. The range reaches down to -1 because
    // variances are read here too; values outside it are clamped without a message.
    Color4F color(const char* prefix) {
        const std::string p = prefix;
        auto channel = [&](const char* c) {
            const std::string key = p + c;
            return std::clamp(number(key.c_str(), 0), -1.f, 1.f);
        };
        return Color4F(channel("Red"), channel("Green"), channel("Blue"), channel("Alpha"));
    }

private:
    const ValueMap& dict_;
    const std::string& source_;
    bool complained_ = false;
};

}  // namespace

ParticlePlist readParticlePlist(const ValueMap& dictionary, const std::string& sourceName) {
    ParticlePlist out;
    ParticleSystemConfig& c = out.config;
    Reader r(dictionary, sourceName);

    const Value* maxParticles = r.find("maxParticles");
    // Checked while still a double, because converting a NaN or an out-of-range double to int is
    // undefined.
    double total = maxParticles ? maxParticles->asDouble() : 0;
    if (!std::isfinite(total) || total < 0) total = 0;
    if (total > ParticleSystemConfig::kMaxParticles) {
        logWarning("%s: maxParticles %.0f is beyond the bound; using %d", sourceName.c_str(), total,
                   ParticleSystemConfig::kMaxParticles);
        total = ParticleSystemConfig::kMaxParticles;
    }
    c.totalParticles = int(total);

    c.angle = r.number("angle", 0);
    c.angleVar = r.number("angleVariance", 0);
    c.duration = r.number("duration", ParticleSystemConfig::kDurationInfinity);
    // Any negative duration means endless emission, so -7 is stored as the same sentinel as -1.
    if (c.duration < 0) c.duration = ParticleSystemConfig::kDurationInfinity;

    const BlendFactor src = BlendFactor::ONE, dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    c.blendFunc.src = BlendFunc::factorFromValue(uint32_t(r.integer("blendFuncSource", int(src))), src);
    c.blendFunc.dst = BlendFunc::factorFromValue(uint32_t(r.integer("blendFuncDestination", int(dst))), dst);

    c.startColor = r.color("startColor");
    c.startColorVar = r.color("startColorVariance");
    c.endColor = r.color("finishColor");
    c.endColorVar = r.color("finishColorVariance");

    c.startSize = r.nonNegative("startParticleSize", 0);
    c.startSizeVar = r.number("startParticleSizeVariance", 0);
    // Read with number() because nonNegative() would turn the sentinel -1 into 0. So -1 survives
    // as "equal to start", while -2 becomes 0.
    c.endSize = r.number("finishParticleSize", ParticleSystemConfig::kEndSizeEqualToStart);
    if (c.endSize < 0 && c.endSize != ParticleSystemConfig::kEndSizeEqualToStart) c.endSize = r.complain("finishParticleSize", "is negative", 0);
    c.endSizeVar = r.number("finishParticleSizeVariance", 0);

    // Goes to the node position in the result; config.sourcePosition keeps its zero default, so
    // the offset is not held twice.
    out.position = Vec2(r.number("sourcePositionx", 0), r.number("sourcePositiony", 0));
    c.posVar = Vec2(r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0));

    c.startSpin = r.number("rotationStart", 0);
    c.startSpinVar = r.number("rotationStartVariance", 0);
    c.endSpin = r.number("rotationEnd", 0);
    c.endSpinVar = r.number("rotationEndVariance", 0);

    const int mode = r.integer("emitterType", 0);
    if (mode != 0 && mode != 1) r.complain("emitterType", "is no known mode", 0);
    c.emitterMode = mode == 1 ? ParticleEmitterMode::RADIUS : ParticleEmitterMode::GRAVITY;

    c.gravity = Vec2(r.number("gravityx", 0), r.number("gravityy", 0));
    c.speed = r.number("speed", 0);
    c.speedVar = r.number("speedVariance", 0);
    c.radialAccel = r.number("radialAcceleration", 0);
    c.radialAccelVar = r.number("radialAccelVariance", 0);
    c.tangentialAccel = r.number("tangentialAcceleration", 0);
    c.tangentialAccelVar = r.number("tangentialAccelVariance", 0);
    // Assigned only when the key exists, which leaves the struct's default in place otherwise.
    if (const Value* v = r.find("rotationIsDir")) c.rotationIsDir = v->asBool();

    c.startRadius = r.number("maxRadius", 0);
    c.startRadiusVar = r.number("maxRadiusVariance", 0);
    c.endRadius = r.number("minRadius", 0);
    c.endRadiusVar = r.number("minRadiusVariance", 0);
    c.rotatePerSecond = r.number("rotatePerSecond", 0);
    c.rotatePerSecondVar = r.number("rotatePerSecondVariance", 0);

    c.life = r.nonNegative("particleLifespan", 0);
    c.lifeVar = r.number("particleLifespanVariance", 0);
    // Tests for the key and not its value, so an explicit 0 stays 0.
    if (r.find("emissionRate")) {
        c.emissionRate = r.nonNegative("emissionRate", 0);
    } else {
        // This rate keeps the system about full: 250 particles living 2.5 seconds need 100 per
        // second. A life of 0 gives rate 0 and avoids the division.
        c.emissionRate = c.life > 0 ? float(c.totalParticles) / c.life : 0;
    }

    const int positionType = r.integer("positionType", 0);
    // The range is checked before the cast, so the enum holds only its three named values.
    if (positionType < 0 || positionType > 2) r.complain("positionType", "is no known type", 0);
    c.positionType = (positionType >= 0 && positionType <= 2) ? ParticlePositionType(positionType)
                                                                : ParticlePositionType::FREE;

    if (const Value* v = r.find("textureFileName")) out.textureFileName = v->asString();
    if (const Value* v = r.find("textureImageData")) out.textureImageData = v->asString();
    return out;
}

}  // namespace eng
