#pragma once
// The eleven mission-target kinds of the Hud in one table: widget layout, level property test and
// the slot of their label, in the order the widgets stand from left to right.
#include <array>

class Level;

namespace HudTargets {

// Label slots: pets 1 to 5, flowers, row, column and surrounding bombs, stumps, muds.
enum Slot { kPet1 = 0, kFlower = 5, kBombRow = 6, kBombColumn = 7, kBombSurrounding = 8, kStump = 9, kMud = 10 };

struct Kind {
    int index;           // the label slot
    const char* layout;  // the widget's layout
};

inline int petIndex(int kind) { return kPet1 + kind - 1; }

// Left to right: pets 1 to 5, column, row and surrounding bombs, flower, mud, stumps.
const std::array<Kind, 11>& kinds();
// Whether the level has that target: its property above 0, or the mud / stump flag set.
bool exists(const Kind& kind, const Level& level);

}  // namespace HudTargets
