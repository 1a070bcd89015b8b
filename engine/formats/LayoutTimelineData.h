#pragma once
// Keyframed tracks of a layout's timeline, as plain data, and their pure evaluation at a frame.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

// How a value moves from one keyframe to the next; "constant" holds it until the next keyframe.
enum class LayoutEase {
    Linear, Constant,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
};

// The node property a track drives. Visible and Frame are discrete: they step, never blend.
enum class LayoutTrackProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible, Frame };

struct LayoutKeyframe {
    int frame = 0;
    LayoutEase ease = LayoutEase::Linear;   // towards the next keyframe
    Vec2 vec;                               // Position, Scale, Skew
    float number = 0;                       // Rotation (degrees clockwise), Opacity (0..255)
    Color3B color = Color3B(255, 255, 255); // Color
    bool visible = true;                    // Visible
    std::string frameName;                  // Frame: a sprite-frame name or an image file ...
    bool fromSpriteFrameCache = true;       // ... and which of the two
};

struct LayoutTrackData {
    LayoutTrackProperty property = LayoutTrackProperty::Position;
    std::vector<LayoutKeyframe> keyframes;  // ascending frame, no two at one frame
};

// A named frame range of the timeline ("open": 0..30).
struct LayoutAnimationRange {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

// The layout-wide part of the timeline; each node carries its own tracks.
struct LayoutTimelineData {
    int duration = 0;                       // frames
    float speed = 1;                        // frames advance by speed per 1/60 s
    std::vector<LayoutAnimationRange> ranges;

    const LayoutAnimationRange* range(const std::string& name) const;
};

// Eased progress for t in [0, 1].
float easeProgress(LayoutEase ease, float t);

// The track's value at a (fractional) frame: before the first keyframe its value, after the last
// the last value, in between the eased blend of the two around it (discrete properties step).
// An empty track gives a default keyframe.
LayoutKeyframe sampleTrack(const LayoutTrackData& track, float frame);

}  // namespace eng
