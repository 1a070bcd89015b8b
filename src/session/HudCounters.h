#pragma once
// The numbers of a level in play that the Hud keeps: the truth (the names ending in Left,
// `score`, `coin`, `power`) and the displayed twins that catch up with it and drive the labels.
// Mud and stump counters have no twin.
#include <array>

struct HudCounters {
    int starCount = 0;  // stars earned so far, 0 to 3
    int score = 0;
    int scoreShown = 0;
    int coin = 0;
    int coinShown = 0;
    int power = 0;
    int powerShown = 0;
    int flowerLeft = 0;
    int flowerShown = 0;
    std::array<int, 6> petLeft{};   // [1..5], by pet kind
    std::array<int, 6> petShown{};  // [1..5]
    int bombColumnLeft = 0;
    int bombRowLeft = 0;
    int bombSurroundingLeft = 0;
    int bombColumnShown = 0;
    int bombRowShown = 0;
    int bombSurroundingShown = 0;
    int mudLeft = 0;
    int stumpLeft = 0;
    int moveLeft = 0;
    float timeLeft = 0;  // seconds
};
