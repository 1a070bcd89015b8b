#pragma once
// The nineteen kinds of daily mission: what each says, its target, where its progress is read
// from, and the coins it pays.
#include <string>

struct DailyMissionKind {
    std::string text;
    int target = 0;
    int reward = 0;
    bool playTime = false;  // progress in seconds, shown as minutes and seconds

    static constexpr int kKinds = 19;
    static constexpr int kPlayTimeKind = 16;

    // The kind's row; a kind outside 0 to 18 has no text, target 0 and reward 0 (done at once).
    static DailyMissionKind of(int kind);
    // Today's progress of a kind, read now from the daily counters and the other sources.
    static int progress(int kind);
    // Target minus progress, never below 0.
    static int remaining(int kind);
};
