#pragma once
// An armature as plain data: parts (bones) showing sprite frames, and named movements that
// animate them with keyframed tracks.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/formats/LayoutTimelineData.h"

namespace eng {

// One part of the armature in its rest pose; a child bone is placed in its parent's space.
struct ArmatureBoneData {
    std::string name;
    std::string parent;                // "" for a bone at the armature's root
    int zOrder = 0;
    Vec2 position;
    Vec2 scale = Vec2(1, 1);
    float rotation = 0;                // degrees clockwise
    int opacity = 255;
    std::string display;               // sprite-frame name shown at rest ("" shows nothing)
};

// A bone's part of a movement: Position, Scale, Rotation, Opacity, Visible and Frame tracks,
// applied over the rest pose (position added, scale multiplied, rotation added; opacity, visibility
// and the frame replaced).
struct ArmatureMovementBoneData {
    std::string bone;
    std::vector<LayoutTrackData> tracks;
};

struct ArmatureMovementData {
    std::string name;
    int duration = 0;                  // frames
    float speed = 1;                   // frames advance by speed per 1/60 s, times the node's speed scale
    bool loop = true;
    std::vector<ArmatureMovementBoneData> bones;
};

struct ArmatureData {
    std::string path;                  // the full path it was read from
    std::string name;
    bool loaded = false;
    std::vector<ArmatureBoneData> bones;   // drawing order among equal z: file order; parents first
    std::vector<ArmatureMovementData> movements;

    bool empty() const { return !loaded; }
    const ArmatureBoneData* bone(const std::string& boneName) const;
    const ArmatureMovementData* movement(const std::string& movementName) const;
};

}  // namespace eng
