#pragma once
// The board's texts: score pop-ups over eaten pets, the target-complete banner with its music,
// the booster banners, and the shuffle node.
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class MainGame;

class BoardBanners {
public:
    static constexpr float kTargetCompleteSeconds = 2.0f;

    static void score(MainGame& game, int score, eng::Vec2 position, eng::Color3B colour);
    // Once per level: stops the music, plays the target-complete piece, shows the banner as the
    // child "TargetComplete" for 2 s, then loops the bonus music.
    static void targetComplete(MainGame& game);
    // -1 the "+5 Moves" banner, -2 the "+30 Seconds" one; shown for 1 s.
    static void textEffect(MainGame& game, int kind);
    // Plays the shuffle node at the board's centre; calls `done` when it is removed.
    static void shuffleNode(MainGame& game, std::function<void()> done);
};
