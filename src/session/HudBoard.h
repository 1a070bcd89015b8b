#pragma once
// What the Hud and the item tutorial ask of the board they sit over. The turn controller
// implements it and hands itself to the Hud, so the Hud never depends on the controller.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}
class TutorialNode;
class TutorialUseItem;

class HudBoard {
public:
    // The node the board is drawn in (possibly scaled); cells are in its space.
    virtual eng::Node* getBoardNode() const = 0;
    // The cell under a point of the board node's space, as floats; with `check`, (-1, -1)
    // outside the largest board.
    virtual eng::Vec2 convertPointToCoord(eng::Vec2 point, bool check) const = 0;
    virtual eng::Vec2 pointForCoord(int col, int row, eng::Vec2 anchor) const = 0;

    virtual TutorialNode* getTutorialNode() const = 0;
    virtual TutorialUseItem* getTutorialUseItem() const = 0;

    // True when no pet is busy or falling (the shuffle item may be used).
    virtual bool isShuffle() const = 0;
    virtual void shuffle(bool regenerate) = 0;
    // A board item dropped on a cell (col, row as floats).
    virtual void animateEatItem(const std::string& name, eng::Node* button, eng::Vec2 cell) = 0;
    // The boxes over the cells the item would hit; cleared when the item leaves the board.
    virtual void previewItem(const std::string& name, eng::Vec2 cell) = 0;
    virtual void clearItemPreview() = 0;
    // Drops a chain in progress and its line, and shows every pet at full opacity again.
    virtual void dropChain() = 0;
    // Whether a move was made this level (leaving from the pause popup then costs a life).
    virtual bool isMoveMade() const = 0;

protected:
    ~HudBoard() = default;
};
