#pragma once
// The hint after three still seconds, and the shuffle that keeps a chain of three possible.
class MainGame;

class HintShuffle {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kDueTolerance = 1e-4f;

    // Counts one frame of stillness (1/60 s whatever dt is); at 0 shows a hint or shuffles.
    static void hint(MainGame& game, float dt);
    static void unHint(MainGame& game);
    static void shuffle(MainGame& game, bool regenerate);
};
