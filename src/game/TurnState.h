#pragma once
// What one level's turns share: the boosters the briefing handed over, the last chain and its
// new bomb, the hint, and the stage the level has reached. MainGame owns one, started afresh
// for each level; its helpers read and change it.
#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "src/board/BoardCell.h"

namespace eng {
class Sprite;
}
class Pet;
class StoreItem;

struct TurnState {
    static constexpr float kHintSeconds = 3.0f;

    std::vector<StoreItem*> boosters;  // chosen in the briefing; catalogue entries (not owned)
    int chainId = 0;                   // id of the first pet of the last eaten chain
    eng::RefPtr<Pet> newBomb;          // the unset bomb the current chain made, or null
    eng::RefVector<Pet*> hintPets;
    float hintTimer = kHintSeconds;    // still time left before the next hint
    bool fallingStarted = false;       // the per-frame step runs from the first removal on
    bool flowerTried = false;          // a flower was tried for the current refill
    bool gameOver = false;             // an end popup was seen; the per-frame logic stops
    bool preWin = false;               // the end-of-level bonus is running
    bool missionCompleteShown = false;
    bool moveMade = false;         // a move was made this level (the pause popup asks before a retry)
    bool remain15Counted = false;  // the daily "15 moves left" counter was raised this level
    // The closed-floor marks of cells no pet can reach now, by row x 8 + column (the back layer
    // owns the sprites).
    std::array<eng::Sprite*, Board::kMaxCols * Board::kMaxRows> closedMarks{};
};
