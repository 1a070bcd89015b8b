#pragma once
// Whether the player has already seen a level's item or booster tutorial. The saved data sits
// above the board, so the game wires these hooks at start-up; until then nothing counts as seen.
#include <functional>

class TutorialSeen {
public:
    using Query = std::function<bool(int levelNumber)>;

    static bool tutItemSeen(int levelNumber);
    static bool tutBoostersSeen(int levelNumber);
    // An empty function restores the default ("not yet seen").
    static void setTutItemQuery(Query query);
    static void setTutBoostersQuery(Query query);
};
