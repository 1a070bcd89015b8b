// Particle systems: plist settings, determinism for a seed, emission and duration, both emitter
// modes, position types, auto removal, textures (file, embedded, broken) and absurd files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/formats/Plist.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/SceneTestSupport.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Calls update directly, so a system can be run without a scene or a director; 60 steps are one
// second.
void steps(ParticleSystem* s, int n) {
    for (int i = 0; i < n; ++i) s->update(kFrame);
}

// A plain emitter: one particle per 0.1 s, living 10 s, straight to the right at 100 per second.
ParticleSystemQuad* simpleEmitter() {
    // Variances are left at their defaults, so the tests below can compute births and paths from
    // these few numbers. The first particle is due at 0.1 s, which is why several tests take 7
    // steps (0.117 s) to get exactly one.
    ParticleSystemQuad* s = ParticleSystemQuad::createWithTotalParticles(50);
    s->setEmissionRate(10);
    s->setLife(10);
    s->setSpeed(100);
    s->setStartSize(4);
    // A marker value, not a size: particles keep their start size of 4 for their whole life.
    s->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    return s;
}

std::string fixture(const std::string& name) { return hmtest::fixturePath("nodes/" + name); }

// Every emitter setting copied through the public setters, the way effect nodes are cloned.
ParticleSystemQuad* copyBySettings(const ParticleSystemQuad* p) {
    // Position, position type and random seed are not copied. A caller that compares two systems
    // has to bring those into line itself.
    ParticleSystemQuad* c = ParticleSystemQuad::createWithTotalParticles(p->getTotalParticles());
    c->setAngle(p->getAngle());
    c->setAngleVar(p->getAngleVar());
    c->setDuration(p->getDuration());
    c->setBlendFunc(p->getBlendFunc());
    c->setStartColor(p->getStartColor());
    c->setStartColorVar(p->getStartColorVar());
    c->setEndColor(p->getEndColor());
    c->setEndColorVar(p->getEndColorVar());
    c->setStartSize(p->getStartSize());
    c->setStartSizeVar(p->getStartSizeVar());
    c->setEndSize(p->getEndSize());
    c->setEndSizeVar(p->getEndSizeVar());
    c->setPosVar(p->getPosVar());
    c->setStartSpin(p->getStartSpin());
    c->setStartSpinVar(p->getStartSpinVar());
    c->setEndSpin(p->getEndSpin());
    c->setEndSpinVar(p->getEndSpinVar());
    // Only the settings of the active mode are copied. What the original holds for the other mode
    // stays behind and must not affect how its particles move.
    c->setEmitterMode(p->getEmitterMode());
    if (p->getEmitterMode() == ParticleSystem::Mode::GRAVITY) {
        c->setGravity(p->getGravity());
        c->setSpeed(p->getSpeed());
        c->setSpeedVar(p->getSpeedVar());
        c->setRadialAccel(p->getRadialAccel());
        c->setRadialAccelVar(p->getRadialAccelVar());
        c->setTangentialAccel(p->getTangentialAccel());
        c->setTangentialAccelVar(p->getTangentialAccelVar());
        c->setRotationIsDir(p->getRotationIsDir());
    } else {
        c->setStartRadius(p->getStartRadius());
        c->setStartRadiusVar(p->getStartRadiusVar());
        c->setEndRadius(p->getEndRadius());
        c->setEndRadiusVar(p->getEndRadiusVar());
        c->setRotatePerSecond(p->getRotatePerSecond());
        c->setRotatePerSecondVar(p->getRotatePerSecondVar());
    }
    c->setLife(p->getLife());
    c->setLifeVar(p->getLifeVar());
    c->setEmissionRate(p->getEmissionRate());
    // Both systems end up with the same texture object; the picture is not duplicated.
    c->setTexture(p->getTexture());
    return c;
}

void expectSameParticles(const ParticleSystem* a, const ParticleSystem* b) {
    // Guards the loop below, which indexes both lists with one counter. ASSERT leaves only this
    // helper, so the calling test goes on after a mismatch.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (int i = 0; i < a->getParticleCount(); ++i) {
        const Particle& p = a->getParticles()[i];
        const Particle& q = b->getParticles()[i];
        // Compared exactly, without a tolerance: equal seeds and settings have to run through the
        // same arithmetic, so even the last bit must agree.
        EXPECT_EQ(p.pos, q.pos) << i;
        EXPECT_EQ(p.size, q.size) << i;
        EXPECT_EQ(p.rotation, q.rotation) << i;
        EXPECT_TRUE(p.color == q.color) << i;
        EXPECT_EQ(p.timeToLive, q.timeToLive) << i;
    }
}

}  // namespace

TEST(ParticleSystemTest, ReadsEverySettingOfTheCommonPlist) {
    ParticleSystemQuad* s = ParticleSystemQuad::create(fixture("particle_basic.plist"));
    EXPECT_EQ(s->getTotalParticles(), 200);
    EXPECT_FLOAT_EQ(s->getAngle(), 90);
    EXPECT_FLOAT_EQ(s->getAngleVar(), 30);
    EXPECT_EQ(s->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(s->getBlendFunc(), (BlendFunc{BlendFactor::SRC_ALPHA, BlendFactor::ONE}));
    EXPECT_TRUE(s->isBlendAdditive());
    EXPECT_TRUE(s->getStartColor() == Color4F(1, 0.8f, 0.2f, 1));
    EXPECT_TRUE(s->getStartColorVar() == Color4F(0, 0.1f, 0.1f, 0));
    EXPECT_TRUE(s->getEndColor() == Color4F(1, 0.2f, 0, 0));
    EXPECT_FLOAT_EQ(s->getStartSize(), 8);
    EXPECT_FLOAT_EQ(s->getStartSizeVar(), 2);
    EXPECT_FLOAT_EQ(s->getEndSize(), 2);
    EXPECT_EQ(s->getPosition(), Vec2(12, 34));
    EXPECT_EQ(s->getPosVar(), Vec2(4, 2));
    EXPECT_FLOAT_EQ(s->getStartSpinVar(), 45);
    EXPECT_FLOAT_EQ(s->getEndSpin(), 90);
    EXPECT_EQ(s->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(s->getGravity(), Vec2(0, -50));
    EXPECT_FLOAT_EQ(s->getSpeed(), 80);
    EXPECT_FLOAT_EQ(s->getSpeedVar(), 20);
    EXPECT_FLOAT_EQ(s->getRadialAccel(), 5);
    EXPECT_FLOAT_EQ(s->getTangentialAccel(), 3);
    EXPECT_FLOAT_EQ(s->getLife(), 1.5f);
    EXPECT_FLOAT_EQ(s->getLifeVar(), 0.5f);
    EXPECT_FLOAT_EQ(s->getEmissionRate(), 60);
    EXPECT_EQ(s->getPositionType(), ParticleSystem::PositionType::FREE);
    // The texture file is found beside the plist.
    ASSERT_NE(s->getTexture(), nullptr);
    // 6 pixels is the width of nine_slice.png, the picture that lies beside this plist among the
    // fixtures.
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 6);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const ValueMap dict = Plist::readDictionaryFile(fixture("particle_basic.plist"));
    ParticleSystemQuad* a = ParticleSystemQuad::create(dict);
    ParticleSystemQuad* b = ParticleSystemQuad::create(dict);
    ParticleSystemQuad* c = ParticleSystemQuad::create(dict);
    // The seeds are set before the first step, as every particle born draws on the random
    // sequence.
    a->setRandomSeed(42);
    b->setRandomSeed(42);
    c->setRandomSeed(43);
    steps(a, 90);
    steps(b, 90);
    steps(c, 90);
    // Makes sure there is something to compare, since two empty lists would also match. At 60 per
    // second for 1.5 s about 90 are born, and with lives of 1 to 2 s most are still there.
    ASSERT_GT(a->getParticleCount(), 50);
    expectSameParticles(a, b);
    // Another seed must give another result; otherwise a seed that is ignored would pass the
    // comparison above.
    EXPECT_NE(a->getParticles()[0].pos, c->getParticles()[0].pos);
}

TEST(ParticleSystemTest, EverySettingCopiedThroughSettersBehavesTheSame) {
    for (const char* file : {"particle_basic.plist"}) {
        for (ParticleSystem::Mode mode : {ParticleSystem::Mode::GRAVITY, ParticleSystem::Mode::RADIUS}) {
            ParticleSystemQuad* original = ParticleSystemQuad::create(fixture(file));
            original->setEmitterMode(mode);
            // The radius settings are set in both rounds. In the gravity round the copy does not
            // receive them, so equal particles also mean that they have no influence there.
            original->setStartRadius(40);
            original->setStartRadiusVar(5);
            original->setEndRadius(10);
            original->setEndRadiusVar(2);
            original->setRotatePerSecond(90);
            original->setRotatePerSecondVar(10);
            original->setRotationIsDir(true);
            // The plist places the emitter at (12, 34), while the copy stays at the origin because
            // its position is not copied.
            original->setPosition(Vec2::ZERO);
            ParticleSystemQuad* copy = copyBySettings(original);
            // Seeded after all the setup, so both sequences start from the same point at the first
            // step.
            original->setRandomSeed(7);
            copy->setRandomSeed(7);
            steps(original, 45);
            steps(copy, 45);
            // 45 steps are 0.75 s, about 45 births at 60 per second, and the shortest life is 1 s,
            // so a count above 10 has ample room.
            ASSERT_GT(original->getParticleCount(), 10);
            expectSameParticles(original, copy);
        }
    }
}

TEST(ParticleSystemTest, EmitsAtItsRateUpToItsTotal) {
    ParticleSystemQuad* s = simpleEmitter();
    steps(s, 60);
    // The tenth particle is due right at the end of the second, and rounding in the summed frame
    // times decides whether it is already there.
    EXPECT_GE(s->getParticleCount(), 9);
    EXPECT_LE(s->getParticleCount(), 10);
    s->setEmissionRate(1000);
    steps(s, 60);
    // A rate of 1000 would bring 1000 particles in this second, but the total of 50 caps them.
    // With a life of 10 s none has died to make room.
    EXPECT_EQ(s->getParticleCount(), 50);
    EXPECT_TRUE(s->isFull());
}

TEST(ParticleSystemTest, DurationStopsEmissionAndParticlesLiveOut) {
    ParticleSystemQuad* s = simpleEmitter();
    s->setDuration(0.5f);
    s->setLife(0.5f);
    // 29 frames are 0.483 s, just short of the duration of 0.5 s.
    steps(s, 29);
    EXPECT_TRUE(s->isActive());
    steps(s, 1);  // 30 frames: 0.5 s
    EXPECT_FALSE(s->isActive());
    const int alive = s->getParticleCount();
    // About five are due in 0.5 s at 10 per second, and rounding may hold back the last. The first
    // was born at 0.1 s and lives until 0.6 s, so none has died yet.
    EXPECT_GE(alive, 4);
    // 31 frames are 0.517 s, longer than the life of 0.5 s, so even the youngest particle is gone.
    steps(s, 31);
    EXPECT_EQ(s->getParticleCount(), 0);
    // A reset starts the duration afresh; without that the system would count as finished and emit
    // nothing.
    s->resetSystem();
    EXPECT_TRUE(s->isActive());
    // 12 frames are 0.2 s, in which two births are due; asking for one leaves room for rounding.
    steps(s, 12);
    EXPECT_GE(s->getParticleCount(), 1);
    s->stopSystem();
    const int before = s->getParticleCount();
    steps(s, 6);
    EXPECT_LE(s->getParticleCount(), before);  // no new ones
}

TEST(ParticleSystemTest, ABrokenFrameTimeChangesNothing) {
    ParticleSystemQuad* s = simpleEmitter();
    steps(s, 30);
    const int count = s->getParticleCount();
    const Vec2 first = s->getParticles()[0].pos;
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // dt <= 0 lets it through. Once added to a position it would stay there for good.
    for (float dt : {std::nanf(""), -1.f, 0.f, INFINITY}) s->update(dt);
    EXPECT_EQ(s->getParticleCount(), count);
    EXPECT_EQ(s->getParticles()[0].pos, first);
}

TEST(ParticleSystemTest, GravityModeMovesBySpeedAndGravity) {
    ParticleSystemQuad* s = simpleEmitter();
    // With room for one particle, index 0 remains the one born first, and no later birth can take
    // its place during the run.
    s->setTotalParticles(1);
    s->setGravity(Vec2(0, -60));
    steps(s, 61);
    ASSERT_EQ(s->getParticleCount(), 1);
    const Particle& p = s->getParticles()[0];
    // The life is exactly 10 with no variance, so the time used up is the age. After 61 frames
    // (1.017 s) and a birth at about 0.1 s it is roughly 0.92 s, which puts the particle near x =
    // 92 and y = -25.
    const float age = 10 - p.timeToLive;
    EXPECT_GT(age, 0.8f);
    // x = 100 t, y = -30 t^2 (explicit steps land close to that).
    EXPECT_NEAR(p.pos.x, 100 * age, 1);
    EXPECT_NEAR(p.pos.y, -30 * age * age, 1.5);
}

TEST(ParticleSystemTest, RadiusModeCirclesAtItsRadius) {
    ParticleSystemQuad* s = simpleEmitter();
    s->setTotalParticles(1);
    s->setEmitterMode(ParticleSystem::Mode::RADIUS);
    s->setStartRadius(50);
    // A marker value, not a radius: the distance stays at the start radius of 50 instead of
    // shrinking or growing.
    s->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    s->setRotatePerSecond(90);
    steps(s, 7);
    const Vec2 first = s->getParticles()[0].pos;
    steps(s, 60);
    const Vec2 later = s->getParticles()[0].pos;
    EXPECT_NEAR(first.length(), 50, 1e-3);
    EXPECT_NEAR(later.length(), 50, 1e-3);
    // A quarter turn in one second.
    EXPECT_NEAR(std::fabs(first.x * later.x + first.y * later.y), 0, 1);
}

TEST(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedDrawX;  // after the emitter moved 40 to the right
    } cases[] = {{ParticleSystem::PositionType::FREE, -40}, {ParticleSystem::PositionType::RELATIVE, -40},
                 {ParticleSystem::PositionType::GROUPED, 0}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        ParticleSystemQuad* s = simpleEmitter();
        // Without speed the particle stays at its birth point, so a shift seen below comes from
        // moving the nodes alone.
        s->setSpeed(0);
        s->setTotalParticles(1);
        s->setPositionType(c.type);
        parent->addChild(s);
        steps(s, 7);
        ASSERT_EQ(s->getParticleCount(), 1);
        // The particle was born with the emitter at 0. Draw positions are in the emitter's own
        // space, so -40 means that it stayed where it was born and 0 that it came along.
        s->setPosition(40, 0);
        const Vec2 drawn = s->particleDrawPosition(s->getParticles()[0], s->getNodeToWorldTransform());
        EXPECT_FLOAT_EQ(drawn.x, c.expectedDrawX) << int(c.type);
        // Moving the parent: only FREE particles stay behind in the world.
        parent->setPosition(100, 0);
        // The transform is fetched anew because the parent has moved since the last call.
        const Vec2 afterParent = s->particleDrawPosition(s->getParticles()[0], s->getNodeToWorldTransform());
        // For FREE the emitter is now at 100 + 40 = 140 in the world and the particle still at 0,
        // hence -140. RELATIVE particles travel with the parent but not with the emitter, so -40
        // stays.
        EXPECT_FLOAT_EQ(afterParent.x, c.type == ParticleSystem::PositionType::FREE ? -140 : c.expectedDrawX);
    }
}

TEST(ParticleSystemTest, DrawsTintedQuadsAtTheParticles) {
    ParticleSystemQuad* s = simpleEmitter();
    // A white texture multiplied by the tint gives the tint itself, so the pixels can be compared
    // with pure red. Start and end colour are equal below for the same reason: age does not shift
    // the result.
    s->setTexture(hmtest::makeTexture(2, 2, {packPixel(255, 255, 255, 255)}).get());
    s->setSpeed(0);
    s->setTotalParticles(1);
    s->setStartColor(Color4F(1, 0, 0, 1));
    s->setEndColor(Color4F(1, 0, 0, 1));
    s->setPosition(8, 8);
    steps(s, 7);
    hmtest::Canvas canvas(16, 16);
    s->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.at(8, 8), packPixel(255, 0, 0, 255));  // a 4 x 4 square around (8, 8)
    // The corner of the square: size 4 around 8 covers the pixels 6 to 9, which leaves (3, 8)
    // outside.
    EXPECT_EQ(canvas.at(6, 6), packPixel(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(3, 8), 0u);
}

TEST(ParticleSystemTest, EmbeddedGzipTextureIsUsedWhenTheFileIsMissing) {
    ParticleSystemQuad* s = ParticleSystemQuad::create(fixture("particle_embedded.plist"));
    ASSERT_NE(s->getTexture(), nullptr);
    // Width and height differ, so a decoder that mixed them up would be noticed.
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(s->getTexture()->getPixelsHigh(), 3);
    EXPECT_EQ(s->getTexture()->getImage().pixelAt(1, 0), packPixel(255, 0, 0, 255));
    // A second system of the same file shares the decoded picture.
    EXPECT_EQ(ParticleSystemQuad::create(fixture("particle_embedded.plist"))->getTexture(), s->getTexture());
}

TEST(ParticleSystemTest, AbsurdValuesAreBoundedAndLogged) {
    hmtest::LogCapture log;
    ParticleSystemQuad* s = ParticleSystemQuad::create(fixture("particle_absurd.plist"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.contains("maxParticles")) << log.joined();
    EXPECT_EQ(s->getTotalParticles(), ParticleSystemConfig::kMaxParticles);
    EXPECT_EQ(s->getLife(), 0);  // negative life
    EXPECT_LE(s->getStartSize(), ParticleSystemConfig::kMaxMagnitude);
    EXPECT_EQ(s->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_TRUE(log.contains("embedded particle picture")) << log.joined();
    // The refused picture is replaced by the default texture, so the system still has something to
    // draw with.
    EXPECT_EQ(s->getTexture(), ParticleSystem::defaultTexture());
    // Zero-life particles retire at once: the count stays bounded and nothing crashes drawing.
    steps(s, 5);
    EXPECT_LE(s->getParticleCount(), ParticleSystemConfig::kMaxParticles);
    hmtest::Canvas canvas(8, 8);
    // No pixel is checked; the point is that drawing such a system comes to an end.
    s->visit(canvas.renderer, AffineTransform::IDENTITY, true);

    // Huge, fast particles that do live are drawn clipped to the target, never past it.
    ValueMap dict = Plist::readDictionaryFile(fixture("particle_absurd.plist"));
    // The other extreme values stay in place. Only the count and the life are made ordinary, so
    // that particles survive to be drawn at the extreme speed.
    dict["maxParticles"] = 3;
    dict["particleLifespan"] = 1.0;
    dict["speed"] = 1e30;
    ParticleSystemQuad* huge = ParticleSystemQuad::create(dict);
    steps(huge, 10);
    EXPECT_EQ(huge->getParticleCount(), 3);
    huge->visit(canvas.renderer, AffineTransform::IDENTITY, true);
}

TEST(ParticleSystemTest, BrokenOrMissingFilesGiveAnEmptyOrDefaultSystem) {
    hmtest::LogCapture log;
    ParticleSystemQuad* broken = ParticleSystemQuad::create(fixture("particle_broken_texture.plist"));
    EXPECT_TRUE(log.contains("not base64")) << log.joined();
    EXPECT_EQ(broken->getTexture(), ParticleSystem::defaultTexture());
    // The bad picture costs only the texture: the rest of the plist is still applied.
    EXPECT_EQ(broken->getTotalParticles(), 200);
    ParticleSystemQuad* missing = ParticleSystemQuad::create("particles/no_such_effect.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(log.contains("no_such_effect.plist"));
    // A total of 0 leaves no room for a particle, so the steps below emit nothing.
    EXPECT_EQ(missing->getTotalParticles(), 0);
    steps(missing, 3);
    EXPECT_EQ(missing->getParticleCount(), 0);
}

// A file read once is not read again, but a file changed since is: the new settings count, and
// a file that is gone gives the empty system a missing file gives.
TEST(ParticleSystemTest, AChangedOrRemovedFileIsReadAgain) {
    hmtest::TempDir dir;
    const std::string file = dir.file("effect.plist");
    std::filesystem::copy_file(fixture("particle_basic.plist"), file);
    // The plist names its picture by file and the search is beside the plist, so the copy needs
    // the picture in its own folder.
    std::filesystem::copy_file(fixture("nine_slice.png"), dir.file("nine_slice.png"));
    EXPECT_EQ(ParticleSystemQuad::create(file)->getTotalParticles(), 200);
    // The second load takes the stored settings and has to give the same as the first.
    EXPECT_EQ(ParticleSystemQuad::create(file)->getTotalParticles(), 200);
    {
        std::ifstream in(fixture("particle_basic.plist"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "<key>maxParticles</key><integer>200</integer>";
        // If the fixture were worded differently, find would return npos and replace would throw;
        // stopping here names the cause.
        ASSERT_NE(text.find(from), std::string::npos);
        // 1500 is one digit longer than 200, so the file changes in size as well as in content,
        // even if both writes fall within one tick of the file clock.
        text.replace(text.find(from), from.size(), "<key>maxParticles</key><integer>1500</integer>");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded again.
        std::ofstream(file, std::ios::trunc) << text;
    }
    EXPECT_EQ(ParticleSystemQuad::create(file)->getTotalParticles(), 1500);
    std::filesystem::remove(file);
    // Opened only now, so the message checked below can come only from the load after the removal.
    hmtest::LogCapture capture;
    EXPECT_EQ(ParticleSystemQuad::create(file)->getTotalParticles(), 0);
    EXPECT_TRUE(capture.contains("effect.plist")) << capture.joined();
}

// Here the director's frames drive the systems, not direct calls to update, so the tests cover a
// system as part of a running scene.
class ParticleInFrameLoopTest : public scenetest::SceneTest {};

TEST_F(ParticleInFrameLoopTest, AutoRemoveOnFinishTakesTheSystemOutOfTheTree) {
    ParticleSystemQuad* s = simpleEmitter();
    s->setDuration(0.2f);
    s->setLife(0.3f);
    s->setAutoRemoveOnFinish(true);
    scene->addChild(s);
    // 14 frames are about 0.23 s: emission has ended at 0.2 s, but the particles born until then
    // still live, so the system must remain in the tree.
    frames(14);
    EXPECT_EQ(s->getParent(), scene);
    EXPECT_FALSE(s->isActive());
    const int removedAfter = framesUntil([&] { return scene->getChildrenCount() == 0; }, 100);
    // 0.3 s are 18 frames, so 20 leaves two to spare. The cap of 100 above only keeps the test
    // from running on if the removal never comes.
    EXPECT_LE(removedAfter, 20);  // the last particle lives at most 0.3 s more
}

TEST_F(ParticleInFrameLoopTest, PackagedEffectsLoadAndRun) {
    ParticleSystemQuad* tail = ParticleSystemQuad::create(hmtest::resourcePath("particles/NewTail2.plist"));
    scene->addChild(tail);
    frames(30);
    EXPECT_GT(tail->getParticleCount(), 20);
    // Falling back to the default texture would mean that the effect's own picture could not be
    // loaded.
    EXPECT_NE(tail->getTexture(), ParticleSystem::defaultTexture());
}
