#pragma once
// Static helpers every screen leans on: the board's random numbers, the screen-ratio snap, a
// rectangle inset, clones of cached effect nodes and the boolean settings shorthands.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class ParticleSystemQuad;
namespace ui {
class Armature;
}
}  // namespace eng

class Kit {
public:
    // Seeds the process generator with the current time in seconds (start-up, map entry).
    static void resetRandom();
    // Seeds it with a fixed value, as srand48 does (tests, replays).
    static void seedRandom(long seed);
    // a + (r mod (b - a + 1)) with r a non-negative 31-bit number; lies in [a, b].
    static int randomInt(int a, int b);
    // a + (b - a) * (low 15 bits of r / 32767), in single precision.
    static float randomFloat(float a, float b);
    // Puts `source` behind randomInt instead of the generator (a script of draws in tests, which
    // also sees each call's bounds); nullptr puts the generator back.
    using IntSource = std::function<int(int a, int b)>;
    static void setRandomIntSource(IntSource source);

    // Long side over short side of the visible size, snapped to a standard ratio.
    static float getRatio();
    // The same snap for any size (the visible size need not come from the view).
    static float ratioForSize(eng::Size size);

    // The rectangle moved by (dx, dy) and shrunk by 2 dx in width and 2 dy in height.
    static eng::Rect rectInset(const eng::Rect& rect, float dx, float dy);

    // Copies a cached effect node: a new empty node sharing the source's user object, with a copy
    // of each direct child that is an armature, a quad particle system or a widget (or that an
    // added cloner recognises); children of other kinds are skipped. Placement is the caller's.
    static eng::Node* cloneNode(eng::Node* node);
    // The same armature data playing the same movement at the same speed, with the node state.
    static eng::ui::Armature* cloneArmature(eng::ui::Armature* armature);
    // The same emitter settings (not the source position) and node state.
    static eng::ParticleSystemQuad* cloneParticleSystemQuad(eng::ParticleSystemQuad* particles);
    // A cloner returns a copy of a child of its kind, or null for any other kind.
    using ChildCloner = std::function<eng::Node*(eng::Node* child)>;
    static void addChildCloner(ChildCloner cloner);

    static void saveBool(const std::string& key, bool value);
    static bool loadBool(const std::string& key, bool defaultValue);
};
