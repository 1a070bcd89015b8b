/*
 * Evaluates keyframed tracks without keeping any state. sampleTrack finds the two keyframes around
 * a frame, passes the fraction of the way between them through easeProgress, and blends the values
 * by the result. Keyframes must be in ascending frame order for its binary search to work.
 */
#include "engine/formats/LayoutTimelineData.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

uint8_t blendByte(uint8_t a, uint8_t b, float p) {
    // The Back eases push p outside 0..1, so the result is clamped before the cast: from 200 to
    // 255 at p = 1.1 is about 260 and becomes 255 instead of wrapping round.
    return static_cast<uint8_t>(std::clamp(std::lround(a + (float(b) - float(a)) * p), 0L, 255L));
}

bool isDiscrete(LayoutTrackProperty p) {
    return p == LayoutTrackProperty::Visible || p == LayoutTrackProperty::Frame;
}

}  // namespace

const LayoutAnimationRange* LayoutTimelineData::range(const std::string& name) const {
    for (const LayoutAnimationRange& r : ranges)
        if (r.name == name) return &r;
    return nullptr;
}

float easeProgress(LayoutEase ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case LayoutEase::Linear: return t;
        // Stays 0 even at t = 1; the value changes only when sampleTrack moves on to the next
        // keyframe.
        case LayoutEase::Constant: return 0;
        case LayoutEase::QuadIn: return t * t;
        case LayoutEase::QuadOut: return t * (2 - t);
        // The halves meet at t = 0.5, where both formulas give 0.5.
        case LayoutEase::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case LayoutEase::CubicIn: return t * t * t;
        case LayoutEase::CubicOut: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case LayoutEase::CubicInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case LayoutEase::SineIn: return 1 - std::cos(t * kPi / 2);
        case LayoutEase::SineOut: return std::sin(t * kPi / 2);
        case LayoutEase::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        // Dips below 0 first: t = 0.5 gives about -0.088. BackOut mirrors this, passing 1 with
        // about 1.088 at the same t.
        case LayoutEase::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case LayoutEase::BackOut: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case LayoutEase::BackInOut: {
            const float s = kBack * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * (u * u * ((s + 1) * u - s));
            }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

LayoutKeyframe sampleTrack(const LayoutTrackData& track, float frame) {
    const auto& keys = track.keyframes;
    if (keys.empty()) return {};
    // The last keyframe at or before the frame.
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](float f, const LayoutKeyframe& k) { return f < float(k.frame); });
    // upper_bound gives the first keyframe later than frame, so begin means frame lies before them
    // all. With keys at 0, 10 and 20, frame 10 gives the key at 20, and the one before it is the
    // match.
    if (after == keys.begin()) return keys.front();
    const LayoutKeyframe& from = *(after - 1);
    // The end test also protects the dereference of after below.
    if (after == keys.end() || isDiscrete(track.property)) return from;
    const LayoutKeyframe& to = *after;
    // The ease belongs to the earlier keyframe. Between keys 10 and 20, frame 12.5 is a fraction
    // of 0.25, which QuadIn turns into 0.0625; a number going from 0 to 160 is then 10.
    const float p = easeProgress(from.ease, (frame - float(from.frame)) / float(to.frame - from.frame));
    // Starting from a copy carries over the fields that are not blended, such as visible and
    // frameName.
    LayoutKeyframe out = from;
    out.vec = from.vec + (to.vec - from.vec) * p;
    out.number = from.number + (to.number - from.number) * p;
    out.color = Color3B(blendByte(from.color.r, to.color.r, p), blendByte(from.color.g, to.color.g, p),
                        blendByte(from.color.b, to.color.b, p));
    return out;
}

}  // namespace eng
