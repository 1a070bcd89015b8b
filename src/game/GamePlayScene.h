#pragma once
// Opens a level in a new gameplay scene: a fresh gameplay layer, its Hud, the level on the board,
// then either the briefing or the start of play with the chosen boosters. The navigator calls it;
// tests and tools that play a level without the rest of the game call it directly.
#include <functional>

#include "src/support/Navigation.h"

class Level;

namespace GamePlayScene {

// Loads "levels/map%d.tmx" for `start.level`; false (logged) when it is missing or refused.
bool open(const LevelStart& start);
// The same with a level already loaded (the caller keeps its own reference); null is refused.
bool open(Level* level, const LevelStart& start);

}  // namespace GamePlayScene
