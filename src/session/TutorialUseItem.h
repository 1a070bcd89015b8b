#pragma once
// The item tutorial: uncovers one item button of the Hud and a target cell on the board and shows
// how to use the item. A child of the Hud (Hud space).
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "src/board/Level.h"
#include "src/session/TutorialOverlay.h"

class Hud;
class HudBoard;

class TutorialUseItem : public TutorialOverlay {
public:
    static TutorialUseItem* create(Hud* hud, HudBoard* board);
    bool init(Hud* hud, HudBoard* board);

    void setEntries(std::vector<TutorialItemEntry> entries) { entries_ = std::move(entries); }
    // Where the board node stands in the Hud's space (set when the board is laid out).
    void setBoardPosition(eng::Vec2 position) { boardPosition_ = position; }
    // Shows the next entry, if any; whether it did.
    bool show();
    void hide();

    // The item the overlay insists on ("" when none) and the cell it must be dropped on.
    std::string getItemName() const;
    BoardCell getTargetCell() const { return target_; }

private:
    Hud* hud_ = nullptr;  // the overlay's parent
    HudBoard* board_ = nullptr;  // the board the Hud sits over, or null
    std::vector<TutorialItemEntry> entries_;
    BoardCell target_;
    eng::ValueMap info_;
    eng::Vec2 boardPosition_;
};
