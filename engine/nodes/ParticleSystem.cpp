/*
 * Emits particles into a fixed pool, moves them each frame and works out where they are drawn.
 * Live particles fill the front of the pool up to the live count; emission appends there and a
 * dead one is replaced by the last live one. Setup comes from a count or from a particle plist,
 * whose parsed form is kept between uses. Stopping ends emission only: particles already out live
 * on, and an auto-removing system leaves its parent once the last has died.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/ParticleSystemTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Action.h"

namespace eng {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Gives each system its own seed; the counter starts at the same value on every run, so systems
// made in the same order get the same seeds.
uint64_t nextDefaultSeed() {
    static uint64_t counter = 0x5EED;
    return counter++;
}

// splitmix64: small, fast and good enough to scatter particles.
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Keeps the slash: "fx/fire.plist" gives "fx/", and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A particle plist as parsed, by full path: an effect made on every turn is not read and parsed
// again. An entry holds only while the file keeps the size and time it had when it was read.
const ValueMap& particlePlistFile(const std::string& full) {
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        ValueMap dictionary;
    };
    static std::unordered_map<std::string, Entry> files;
    static const ValueMap none;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(full, ec);
    const std::filesystem::file_time_type time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(full, ec);
    // A file that can no longer be examined loses its entry, so stale data is not served if it
    // comes back.
    if (ec) {
        files.erase(full);
        return none;
    }
    auto it = files.find(full);
    if (it != files.end() && it->second.size == size && it->second.time == time) return it->second.dictionary;
    Entry& entry = files[full];
    // Overwrites the entry in place, so a reference returned earlier for this path now shows the
    // new contents; callers should use it before asking again.
    entry = Entry{size, time, Plist::readDictionaryFile(full)};
    return entry.dictionary;
}

}  // namespace

bool ParticleSystem::init() { return initWithTotalParticles(0); }

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    setTotalParticles(count);
    setRandomSeed(nextDefaultSeed());
    active_ = true;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(plistFile);
    // Static so that the reference below can bind to it without copying either map.
    static const ValueMap none;
    const ValueMap& dict = full.empty() ? none : particlePlistFile(full);
    if (dict.empty()) {
        logError("ParticleSystem: \"%s\" is missing or no particle plist; the system stays empty", plistFile.c_str());
        // The system is still initialised, so a missing effect leaves a usable node with no
        // particles.
        return initWithTotalParticles(0);
    }
    return initWithDictionary(dict, folderOf(full), plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& baseDir,
                                        const std::string& sourceName) {
    ParticlePlist plist = readParticlePlist(dictionary, sourceName);
    if (!initWithTotalParticles(plist.config.totalParticles)) return false;
    config_ = plist.config;
    setPosition(plist.position);
    texture_ = loadParticleTexture(plist.textureFileName, plist.textureImageData, baseDir, sourceName);
    // Used when neither the named file nor the embedded image data yields a texture.
    if (!texture_) texture_ = defaultTexture();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    count = std::clamp(count, 0, ParticleSystemConfig::kMaxParticles);
    config_.totalParticles = count;
    particles_.resize(size_t(count));
    // Lowering the limit drops the live particles beyond it whatever their age: 50 live and a new
    // limit of 20 leaves the first 20.
    count_ = std::min(count_, count);
}

void ParticleSystem::setRandomSeed(uint64_t seed) {
    seed_ = seed;
    // Restarts the sequence, so the same seed and settings draw the same values again.
    randomState_ = seed;
}

float ParticleSystem::random11() {
    // 24 random bits to a float in [-1, 1].
    const uint32_t bits = uint32_t(splitmix(randomState_) >> 40);
    // Zero bits give -1 and the largest value, 16777215, gives just under 1; 24 bits fit a float
    // exactly.
    return float(bits) / float(1u << 23) - 1.f;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    config_.blendFunc = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const {
    // Accepts either source factor, so additive blends from a plist count as well as the one set
    // above.
    return config_.blendFunc.dst == BlendFactor::ONE &&
           (config_.blendFunc.src == BlendFactor::ONE || config_.blendFunc.src == BlendFactor::SRC_ALPHA);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // The slots keep their old contents and are overwritten as particles are emitted. The random
    // state is left alone, so a restart goes on with new values.
    count_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Live particles are not touched; update keeps moving them until their time runs out.
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

bool ParticleSystem::durationReached() const {
    // Frame times that add up to the duration reach it on that frame, as actions do.
    return config_.duration != DURATION_INFINITY && elapsed_ + kActionTimeEpsilon >= config_.duration;
}

void ParticleSystem::addParticle() {
    // The caller must have made sure that a slot is free. The slot may hold a dead particle's
    // data, so the fields used by the current mode are set anew.
    Particle& p = particles_[size_t(count_++)];
    const ParticleSystemConfig& c = config_;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * random11());
    // x before y, each drawn into its own value (argument order is the compiler's).
    const float dx = c.posVar.x * random11();
    const float dy = c.posVar.y * random11();
    p.pos = c.sourcePosition + Vec2(dx, dy);

    // Draws into named values for a fixed order, then clamps, so both ends of the fade lie within
    // 0 to 1.
    auto jitter = [&](const Color4F& base, const Color4F& var) {
        const float r = clamp01(base.r + var.r * random11());
        const float g = clamp01(base.g + var.g * random11());
        const float b = clamp01(base.b + var.b * random11());
        const float a = clamp01(base.a + var.a * random11());
        return Color4F(r, g, b, a);
    };
    const Color4F start = jitter(c.startColor, c.startColorVar);
    const Color4F end = jitter(c.endColor, c.endColorVar);
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.f;  // a particle of no life is retired at once
    p.color = start;
    // Changes are stored per second of life: from 0.2 to 1 over 2 s is 0.4 a second.
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);

    const float startSize = std::max(0.f, c.startSize + c.startSizeVar * random11());
    p.size = startSize;
    if (c.endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = c.startSpin + c.startSpinVar * random11();
    const float endSpin = c.endSpin + c.endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    // Remembers where the emitter was at birth, in world space for FREE and in the parent's space
    // for RELATIVE; particleDrawPosition compares it with the emitter's present place.
    if (c.positionType == PositionType::FREE) p.startPos = getNodeToWorldTransform().apply(Vec2::ZERO);
    else if (c.positionType == PositionType::RELATIVE) p.startPos = getPosition();
    else p.startPos = Vec2::ZERO;

    const float a = (c.angle + c.angleVar * random11()) * kDegToRad;
    if (c.emitterMode == Mode::GRAVITY) {
        const float s = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // Replaces the start spin with the heading in degrees, negated: a particle flying along
        // (0, 1) gets -90. The spin change over its life still applies.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        const float startRadius = c.startRadius + c.startRadiusVar * random11();
        const float endRadius =
            c.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? startRadius : c.endRadius + c.endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = a;
        // Holds radians per second despite its name, as the angle it is added to is in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegToRad;
        // Replaces the position drawn above, so the position variance has no effect in this mode.
        // The minus signs put angle 0 to the left: radius 10 starts at 10 left of the source.
        p.pos = c.sourcePosition + Vec2(-std::cos(a) * startRadius, -std::sin(a) * startRadius);
    }
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;  // a broken clock must not poison every particle
    if (active_ && config_.emissionRate > 0) {
        // Seconds between two particles: 50 a second gives 0.02, so a frame of 0.05 s emits two
        // and carries about 0.01 over.
        const double rate = 1.0 / config_.emissionRate;
        if (count_ < config_.totalParticles) {
            emitCounter_ += dt;
        }
        while (count_ < config_.totalParticles && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        // A full system does not bank emissions for later bursts.
        if (count_ >= config_.totalParticles) emitCounter_ = std::min(emitCounter_, rate);
        elapsed_ += dt;
        // Checked after emitting, so the frame that reaches the duration still sends out its
        // particles.
        if (durationReached()) stopSystem();
    } else if (active_ && config_.duration != DURATION_INFINITY) {
        elapsed_ += dt;
        if (durationReached()) stopSystem();
    }

    const ParticleSystemConfig& c = config_;
    // Particles emitted in this call are aged and moved too, so one with no life is retired before
    // it is ever drawn.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fills the gap with the last live particle and does not advance the index, since the
            // moved one has not been updated yet. The order of particles is therefore not kept.
            p = particles_[size_t(--count_)];
            continue;
        }
        if (c.emitterMode == Mode::GRAVITY) {
            // Radial points away from the node's origin and tangential is that turned by 90
            // degrees: at (5, 0) they are (1, 0) and (0, 1). Speed changes before position, so
            // this frame's acceleration already counts.
            const Vec2 radialDir = p.pos.getNormalized();
            const Vec2 radial = radialDir * p.radialAccel;
            const Vec2 tangential = Vec2(-radialDir.y, radialDir.x) * p.tangentialAccel;
            p.dir += (radial + tangential + c.gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = c.sourcePosition + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // No clamp is needed, as a particle is retired once its life runs out and so stays between
        // its two clamped colours.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Must stay last: leaving the parent may release this node, so no member may be used
    // afterwards.
    if (count_ == 0 && !active_ && autoRemoveOnFinish_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

Vec2 ParticleSystem::particleDrawPosition(const Particle& p, const AffineTransform& nodeToWorld) const {
    switch (config_.positionType) {
        case PositionType::GROUPED:
            // Particles simply move along with the node.
            return p.pos;
        case PositionType::FREE: {
            // The emitter's world travel since the particle left, undone in the node's own axes.
            const Vec2 travel = p.startPos - nodeToWorld.apply(Vec2::ZERO);
            AffineTransform linear = nodeToWorld;
            // Travel is a direction, not a place, so only rotation and scale are undone. If the
            // emitter went 30 to the right at scale 2, the travel of -30 becomes -15 in node
            // units, which is 30 on screen again.
            linear.tx = linear.ty = 0;
            return p.pos + linear.inverse().apply(travel);
        }
        case PositionType::RELATIVE: {
            // Measured in the parent's space, so particles stay behind when the node moves but are
            // carried along when the parent does.
            const Vec2 travel = p.startPos - getPosition();
            AffineTransform linear = getNodeToParentTransform();
            linear.tx = linear.ty = 0;
            return p.pos + linear.inverse().apply(travel);
        }
    }
    return p.pos;
}

Texture2D* ParticleSystem::defaultTexture() { return particleDefaultTexture(); }

}  // namespace eng
