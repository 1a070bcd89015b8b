#pragma once
// Items and boosters on the board: an item dropped on a cell (bombs, the hammer), the boosters
// chosen in the briefing, and the items a level's item tutorial hands out.
#include <string>

namespace eng {
class Node;
}
class Level;
class MainGame;

class ItemUse {
public:
    // An item dropped on (col, row). Nothing happens, and nothing is spent, unless the cell holds
    // a resting pet and the item acts on it. Spends no move.
    static void eatItem(MainGame& game, const std::string& name, eng::Node* button, int col, int row);
    // Applies the chosen boosters once and forgets them.
    static void loadBooster(MainGame& game);
    // Unlocks and gives one of each item the level's item tutorial teaches.
    static void giveTutorialItems(MainGame& game);
    // Only the unlocking, done before the Hud builds its item board: a button that was locked when
    // the board was built has no touch handlers, so the taught item could not be dragged.
    static void unlockTutorialItems(const Level& level);
    // The bomb id an item sets on a pet: 22 "bomb_c", 21 "bomb_r", 23 "bomb_s"; 0 for others.
    static int bombIdForItem(const std::string& name);
};
