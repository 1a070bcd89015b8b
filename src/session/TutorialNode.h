#pragma once
// The board tutorial: darkens the board except for the cells of the chain to draw, moves a hand
// along them and lets only those pets be touched, in order. A child of the board node (board space).
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "src/board/BoardCell.h"
#include "src/session/TutorialOverlay.h"

class Pet;

class TutorialNode : public TutorialOverlay {
public:
    static TutorialNode* create();
    bool init() override;

    // The steps (cell lists) and their texts, from the level.
    void setTutorial(std::vector<std::vector<BoardCell>> steps, std::vector<std::string> texts);
    // The screen the text box may cover, in world space (between the Hud's bars); the visible
    // area until set.
    void setFreeArea(const eng::Rect& world) { freeArea_ = world; }
    // Shows the next step, or hides the overlay when none is left; whether a step was shown.
    bool show();
    void hide();
    // Whether `pet` may be the index-th pet of the chain being drawn: the step's cells in their
    // order or in the reverse order.
    bool checkPetInTut(Pet* pet, const int& index) const;

    size_t currentStepSize() const { return current_.size(); }
    bool hasStepsLeft() const { return !steps_.empty(); }
    const std::vector<BoardCell>& currentStep() const { return current_; }

    static constexpr int kTagHandPath = 1578;

private:
    // The text box's centre height (this node's space): above the taught cells, else below them,
    // inside the free area; a step without cells keeps it near the middle.
    float textHeight() const;

    eng::Rect freeArea_;
    std::vector<BoardCell> current_;
    std::vector<std::vector<BoardCell>> steps_;
    std::vector<std::string> texts_;
};
