/*
 * Turns a gesture into touch events on consecutive frames and hands them to the host as one
 * script. tap() and slide() both end in drag(), which alone sets the lift frame and counts the
 * gesture.
 */
#include "tools/soak/SoakFinger.h"

#include "engine/app/ScriptEvent.h"
#include "engine/hosts/HeadlessHost.h"

void SoakFinger::tap(eng::Vec2 point) { drag({point}); }

void SoakFinger::drag(const std::vector<eng::Vec2>& points, int holdFrames) {
    if (points.empty()) return;
    std::vector<eng::ScriptEvent> events;
    int frame = host_.frame() + 1;
    events.push_back({frame++, eng::ScriptEvent::TouchBegan, points.front()});
    if (points.size() > 1) {
        for (const eng::Vec2& point : points) events.push_back({frame++, eng::ScriptEvent::TouchMoved, point});
    }
    frame += holdFrames;
    events.push_back({frame, eng::ScriptEvent::TouchEnded, points.back()});
    host_.setScript(std::move(events));
    // Given at frame 100, a tap goes down at 101 and lifts at 102; a three-point drag moves at 102
    // to 104 and lifts at 105, or at 107 with holdFrames 2.
    liftFrame_ = frame;
    ++gestures_;
}

void SoakFinger::slide(eng::Vec2 from, eng::Vec2 to, int steps, int holdFrames) {
    std::vector<eng::Vec2> points;
    // Zero steps divides by 1 and leaves only `from`, which makes a tap there.
    for (int i = 0; i <= steps; ++i) points.push_back(from + (to - from) * (float(i) / float(steps > 0 ? steps : 1)));
    drag(points, holdFrames);
}

bool SoakFinger::idle() const { return host_.frame() >= liftFrame_; }
