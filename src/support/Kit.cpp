/*
 * Gathers stateless helpers around three pieces of process-wide state: the shared random
 * generator, an optional replacement for integer draws, and the list of added child cloners.
 * Integer draws go to the replacement when one is set, while float draws come from the generator
 * regardless. Cloning a node walks its direct children, picks a copier by type and falls back to
 * the added cloners. The armature and particle copiers share one routine for the plain node state
 * and add what is particular to their type.
 */
#include "src/support/Kit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Node.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureAnimation.h"
#include "engine/ui/Widget.h"
#include "src/support/Rand48.h"
#include "src/support/VisibleRect.h"

// The seed is cut to whole seconds, so two resets within the same second start the same sequence.
void Kit::resetRandom() { Rand48::shared().seed(static_cast<long>(eng::Clock::now())); }

void Kit::seedRandom(long seed) { Rand48::shared().seed(seed); }

namespace {
// A function-local static is built on first use, so it can be set from other static initialisers;
// it starts empty, which means "use the generator".
Kit::IntSource& intSource() {
    static Kit::IntSource source;
    return source;
}
}  // namespace

void Kit::setRandomIntSource(IntSource source) { intSource() = std::move(source); }

int Kit::randomInt(int a, int b) {
    // The replacement gets the bounds as given, even an empty range, and the generator does not
    // advance.
    if (const IntSource& source = intSource()) return source(a, b);
    // Drawn before the range is checked, so an empty range also uses up one number and a seeded
    // sequence stays in step whatever the bounds.
    const long r = Rand48::shared().nextLong();
    // The span is computed in 64 bits so that a full int range cannot overflow; an empty range
    // (b < a) gives a, which is what a caller asking for "one of nothing" can still use.
    const long long span = static_cast<long long>(b) - a + 1;
    if (span <= 0) return a;
    // With a = 3, b = 7 and r = 13 the span is 5, 13 mod 5 is 3, and the result is 6.
    return static_cast<int>(a + r % span);
}

float Kit::randomFloat(float a, float b) {
    // Masking leaves 0 to 32767, so both ends can be reached: 0 gives a and 32767 gives b. There
    // are at most 32768 distinct results, however wide the range.
    const long r15 = Rand48::shared().nextLong() & 0x7FFF;
    return a + (b - a) * (static_cast<float>(r15) / 32767.0f);
}

// Orientation does not matter: 1920x1080 and 1080x1920 both give 1.777, and 1024x768 gives 1.333.
// The bands share end points, so the order of the tests decides there: 1.43 and 1.53 both become
// 1.5, and 1.63 becomes 1.666. A ratio outside the bands, such as 2.0 or 1.705, is returned as it
// is.
float Kit::ratioForSize(eng::Size size) {
    const double longSide = std::max(size.width, size.height);
    const double shortSide = std::min(size.width, size.height);
    // An empty size gives 0 instead of a division by zero, so callers must expect a ratio of 0.
    if (shortSide <= 0) return 0.0f;
    const double r = longSide / shortSide;
    if (r >= 1.71 && r <= 1.85) return 1.777f;
    if (r >= 1.63 && r <= 1.7) return 1.666f;
    if (r >= 1.43 && r <= 1.53) return 1.5f;
    if (r >= 1.28 && r <= 1.43) return 1.333f;
    if (r >= 1.53 && r <= 1.63) return 1.6f;
    return static_cast<float>(r);
}

eng::Rect Kit::rectInset(const eng::Rect& rect, float dx, float dy) {
    // A 100x50 rectangle at the origin with dx 10 and dy 5 becomes 80x40 at (10, 5). Nothing is
    // clamped: an inset over half the side gives a negative size, and a negative inset enlarges
    // the rectangle.
    return {rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx, rect.size.height - 2 * dy};
}

void Kit::saveBool(const std::string& key, bool value) {
    eng::UserDefault& store = eng::UserDefault::getInstance();
    store.setBoolForKey(key, value);
    // Flushed on every save, so a single setting is not left pending until some later write.
    store.flush();
}

bool Kit::loadBool(const std::string& key, bool defaultValue) {
    return eng::UserDefault::getInstance().getBoolForKey(key, defaultValue);
}

float Kit::getRatio() { return ratioForSize(VisibleRect::getVisibleRect().size); }

namespace {
std::vector<Kit::ChildCloner>& childCloners() {
    static std::vector<Kit::ChildCloner> cloners;
    return cloners;
}
}  // namespace

// Cloners stay for the life of the process and are asked in the order they were added, so an
// earlier one wins when two recognise the same child. Adding the same one twice is not detected.
void Kit::addChildCloner(ChildCloner cloner) { childCloners().push_back(std::move(cloner)); }

namespace {
// Visibility, z-order, tag, name, content size, position, scales, rotation and skews.
void copyNodeState(const eng::Node& from, eng::Node& to) {
    to.setVisible(from.isVisible());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setTag(from.getTag());
    to.setName(from.getName());
    to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScaleX(from.getScaleX());
    to.setScaleY(from.getScaleY());
    to.setRotation(from.getRotation());
    // The skews are written after the rotation, so they have the last word where the two axes
    // differ.
    to.setRotationSkewX(from.getRotationSkewX());
    to.setRotationSkewY(from.getRotationSkewY());
}
}  // namespace

eng::ui::Armature* Kit::cloneArmature(eng::ui::Armature* source) {
    if (!source) return nullptr;
    eng::ui::Armature* copy = eng::ui::Armature::create(source->getArmatureName());
    const std::string& movement = source->getAnimation()->getCurrentMovementID();
    // An empty id means there is no movement to repeat, so the copy is not started. Otherwise the
    // movement is started by name, and the source's current frame is not carried over.
    if (!movement.empty()) copy->getAnimation()->play(movement);
    copy->getAnimation()->setSpeedScale(source->getAnimation()->getSpeedScale());
    copyNodeState(*source, *copy);
    // Colour and opacity are not part of copyNodeState, so they are copied separately here.
    copy->setColor(source->getColor());
    copy->setOpacity(source->getOpacity());
    return copy;
}

eng::ParticleSystemQuad* Kit::cloneParticleSystemQuad(eng::ParticleSystemQuad* source) {
    if (!source) return nullptr;
    // The particle capacity is given at creation; the remaining settings are copied one by one, so
    // a property added to the emitter must be added here too.
    eng::ParticleSystemQuad* copy = eng::ParticleSystemQuad::createWithTotalParticles(source->getTotalParticles());
    copy->setAngle(source->getAngle());
    copy->setAngleVar(source->getAngleVar());
    copy->setDuration(source->getDuration());
    copy->setBlendFunc(source->getBlendFunc());
    copy->setStartColor(source->getStartColor());
    copy->setStartColorVar(source->getStartColorVar());
    copy->setEndColor(source->getEndColor());
    copy->setEndColorVar(source->getEndColorVar());
    copy->setStartSize(source->getStartSize());
    copy->setStartSizeVar(source->getStartSizeVar());
    copy->setEndSize(source->getEndSize());
    copy->setEndSizeVar(source->getEndSizeVar());
    copy->setPosVar(source->getPosVar());
    copy->setStartSpin(source->getStartSpin());
    copy->setStartSpinVar(source->getStartSpinVar());
    copy->setEndSpin(source->getEndSpin());
    copy->setEndSpinVar(source->getEndSpinVar());
    // Set before the branch below, so the copy is already in the right mode when it receives that
    // mode's settings.
    copy->setEmitterMode(source->getEmitterMode());
    // Gravity and radius emitters have separate settings, and only those of the source's own mode
    // are read and written.
    if (source->getEmitterMode() == eng::ParticleSystem::Mode::GRAVITY) {
        copy->setGravity(source->getGravity());
        copy->setSpeed(source->getSpeed());
        copy->setSpeedVar(source->getSpeedVar());
        copy->setRadialAccel(source->getRadialAccel());
        copy->setRadialAccelVar(source->getRadialAccelVar());
        copy->setTangentialAccel(source->getTangentialAccel());
        copy->setTangentialAccelVar(source->getTangentialAccelVar());
        copy->setRotationIsDir(source->getRotationIsDir());
    } else {
        copy->setStartRadius(source->getStartRadius());
        copy->setStartRadiusVar(source->getStartRadiusVar());
        copy->setEndRadius(source->getEndRadius());
        copy->setEndRadiusVar(source->getEndRadiusVar());
        copy->setRotatePerSecond(source->getRotatePerSecond());
        copy->setRotatePerSecondVar(source->getRotatePerSecondVar());
    }
    copy->setLife(source->getLife());
    copy->setLifeVar(source->getLifeVar());
    copy->setEmissionRate(source->getEmissionRate());
    copy->setTexture(source->getTexture());
    // Brings over the position, scale and other node state; the opacity is outside that routine
    // and follows on its own.
    copyNodeState(*source, *copy);
    copy->setOpacity(source->getOpacity());
    return copy;
}

// Null gives null. Only the user object and the children are taken from the source: its own name,
// tag, size and transform stay at a new node's defaults.
eng::Node* Kit::cloneNode(eng::Node* source) {
    if (!source) return nullptr;
    eng::Node* copy = eng::Node::create();
    copy->setUserObject(source->getUserObject());
    for (eng::Node* child : source->getChildren()) {
        eng::Node* childCopy = nullptr;
        // The type tests run in this order and the first match decides. Widgets copy themselves,
        // while the other two kinds use the functions above.
        if (auto* armature = dynamic_cast<eng::ui::Armature*>(child)) childCopy = cloneArmature(armature);
        else if (auto* particles = dynamic_cast<eng::ParticleSystemQuad*>(child)) childCopy = cloneParticleSystemQuad(particles);
        else if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) childCopy = widget->clone();
        // Runs only while there is no copy yet, so an added cloner cannot replace a successful
        // built-in one, and the first non-null answer ends the search.
        for (auto it = childCloners().begin(); !childCopy && it != childCloners().end(); ++it) childCopy = (*it)(child);
        // A child that nobody could copy is left out, so the copy may have fewer children than the
        // source, and child indexes need not match.
        if (childCopy) copy->addChild(childCopy);
    }
    return copy;
}
