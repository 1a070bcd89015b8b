/*
 * Pairs each target's label slot with its widget layout and tests a level for one target at a
 * time. An entry from kinds() can go straight to exists(), which reads only its slot.
 */
#include "src/session/HudTargets.h"

#include "src/board/Level.h"

namespace HudTargets {

// Position and slot differ: the column bomb stands before the row bomb but has slot 7 against 6.
// Find labels by index, not by place in the table.
const std::array<Kind, 11>& kinds() {
    static const std::array<Kind, 11> table = {{
        {petIndex(1), "cos/objectUI/eatPet1.csb"},
        {petIndex(2), "cos/objectUI/eatPet2.csb"},
        {petIndex(3), "cos/objectUI/eatPet3.csb"},
        {petIndex(4), "cos/objectUI/eatPet4.csb"},
        {petIndex(5), "cos/objectUI/eatPet5.csb"},
        {kBombColumn, "cos/objectUI/eatBombColumn.csb"},
        {kBombRow, "cos/objectUI/eatBombRow.csb"},
        {kBombSurrounding, "cos/objectUI/eatBombSurrounding.csb"},
        {kFlower, "cos/objectUI/eatFlower.csb"},
        {kMud, "cos/objectUI/eatMud.csb"},
        {kStump, "cos/objectUI/eatStumps.csb"},
    }};
    return table;
}

bool exists(const Kind& kind, const Level& level) {
    switch (kind.index) {
        case kFlower: return level.flower > 0;
        case kBombRow: return level.eatBombRow > 0;
        case kBombColumn: return level.eatBombColumn > 0;
        case kBombSurrounding: return level.eatBombSurrounding > 0;
        case kStump: return level.clearStumps;
        case kMud: return level.clearMud;
        default: break;
    }
    const int pets[5] = {level.eatPet1, level.eatPet2, level.eatPet3, level.eatPet4, level.eatPet5};
    // Only pet slots 0 to 4 may get here; a new kind needs its own case above.
    return pets[kind.index - kPet1] > 0;
}

}  // namespace HudTargets
