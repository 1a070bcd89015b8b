/*
 * Checks the two steps of playing a layout track: easeProgress bends a progress from 0 to 1, and
 * sampleTrack uses it to blend the keyframes around a given frame. The keyframes are built in
 * frame order, and the ease of each one governs the stretch that starts at it.
 */
#include "engine/formats/LayoutTimelineData.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The vector gets the number and its negative, so that a sample which mixes up or forgets an axis
// shows at once.
LayoutKeyframe key(int frame, float number, LayoutEase ease = LayoutEase::Linear) {
    LayoutKeyframe k;
    k.frame = frame;
    k.number = number;
    k.vec = Vec2(number, -number);
    k.ease = ease;
    return k;
}

}  // namespace

TEST(LayoutTimeline, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by value, with BackInOut as its last entry; an ease added after that one
    // would go untested here.
    for (int e = 0; e <= static_cast<int>(LayoutEase::BackInOut); ++e) {
        const auto ease = static_cast<LayoutEase>(e);
        // Constant stays at 0 until the next keyframe takes over, so it has no end at one to
        // check.
        if (ease == LayoutEase::Constant) continue;
        EXPECT_NEAR(easeProgress(ease, 0), 0, 1e-5) << e;
        EXPECT_NEAR(easeProgress(ease, 1), 1, 1e-5) << e;
        EXPECT_NEAR(easeProgress(ease, -3), 0, 1e-5) << e;  // clamped
        EXPECT_NEAR(easeProgress(ease, 7), 1, 1e-5) << e;
    }
}

TEST(LayoutTimeline, EasesAtTheirMidpoints) {
    struct Case {
        LayoutEase ease;
        float t, want;
    };
    // The in-out eases join two halves: quad at 0.25 gives 2 * 0.0625 = 0.125, and at 0.75 it
    // gives 1 - 0.125 = 0.875. The back eases leave the 0 to 1 range on purpose, below it going in
    // and above it coming out, so callers may not assume a bounded result.
    const Case cases[] = {
        {LayoutEase::Linear, 0.25f, 0.25f},  {LayoutEase::Constant, 0.9f, 0},
        {LayoutEase::QuadIn, 0.5f, 0.25f},   {LayoutEase::QuadOut, 0.5f, 0.75f},
        {LayoutEase::QuadInOut, 0.25f, 0.125f}, {LayoutEase::QuadInOut, 0.75f, 0.875f},
        {LayoutEase::CubicIn, 0.5f, 0.125f}, {LayoutEase::CubicOut, 0.5f, 0.875f},
        {LayoutEase::CubicInOut, 0.5f, 0.5f}, {LayoutEase::SineInOut, 0.5f, 0.5f},
        {LayoutEase::SineIn, 0.5f, 0.29289f}, {LayoutEase::SineOut, 0.5f, 0.70711f},
        {LayoutEase::BackIn, 0.5f, -0.08770f}, {LayoutEase::BackOut, 0.5f, 1.08770f},
        {LayoutEase::BackInOut, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(easeProgress(c.ease, c.t), c.want, 1e-4) << int(c.ease) << " at " << c.t;
}

TEST(LayoutTimeline, SamplingBetweenBeforeAndAfterKeyframes) {
    LayoutTrackData track;
    track.property = LayoutTrackProperty::Position;
    track.keyframes = {key(10, 0), key(20, 100, LayoutEase::QuadIn), key(30, 200, LayoutEase::Constant), key(40, 0)};
    struct Case {
        float frame, want;
    };
    // Frames outside the track take the nearest end's value. At 29.9 the quad-in progress is 0.99
    // squared, or 0.9801, giving 198.01, while frame 30 already belongs to the constant keyframe.
    const Case cases[] = {
        {0, 0},     {10, 0},   {15, 50},  {20, 100}, {25, 125},  // quad-in from 20: 100 + 100 * 0.25
        {29.9f, 198.01f}, {30, 200}, {39, 200},  // constant holds until the next keyframe
        {40, 0},    {1000, 0},
    };
    for (const Case& c : cases) {
        const LayoutKeyframe k = sampleTrack(track, c.frame);
        EXPECT_NEAR(k.vec.x, c.want, 1e-3) << c.frame;
        EXPECT_NEAR(k.vec.y, -c.want, 1e-3) << c.frame;
    }
}

TEST(LayoutTimeline, DiscreteTracksStepAndColoursBlend) {
    LayoutTrackData visible;
    visible.property = LayoutTrackProperty::Visible;
    visible.keyframes = {key(0, 0), key(10, 0)};
    visible.keyframes[0].visible = true;
    visible.keyframes[1].visible = false;
    EXPECT_TRUE(sampleTrack(visible, 9.99f).visible);
    EXPECT_FALSE(sampleTrack(visible, 10).visible);

    LayoutTrackData frames;
    frames.property = LayoutTrackProperty::Frame;
    frames.keyframes = {key(0, 0), key(5, 0)};
    frames.keyframes[0].frameName = "a.png";
    frames.keyframes[1].frameName = "b.png";
    EXPECT_EQ(sampleTrack(frames, 4).frameName, "a.png");
    EXPECT_EQ(sampleTrack(frames, 5).frameName, "b.png");

    LayoutTrackData colour;
    colour.property = LayoutTrackProperty::Color;
    colour.keyframes = {key(0, 0), key(10, 0)};
    colour.keyframes[0].color = Color3B(0, 255, 100);
    colour.keyframes[1].color = Color3B(255, 0, 100);
    // Halfway between 0 and 255 is 127.5, which has to round to 128 whether the channel rises or
    // falls; cutting off the fraction would give 127.
    EXPECT_EQ(sampleTrack(colour, 5).color, Color3B(128, 128, 100));

    EXPECT_EQ(sampleTrack(LayoutTrackData{}, 3).frame, 0);  // an empty track gives the default
}
