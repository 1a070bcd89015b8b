#pragma once
// The item tutorial: uncovers one item button of the Hud and a target cell on the board and shows
// how to use the item. A child of the Hud (Hud space).
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "src/board/Level.h"

namespace eng {
class ClippingNode;
class Sprite;
}  // namespace eng
class Hud;
class MainGame;
class TutorialText;

class TutorialUseItem : public eng::Node {
public:
    static TutorialUseItem* create(Hud* hud, MainGame* game);
    bool init(Hud* hud, MainGame* game);

    void setEntries(std::vector<TutorialItemEntry> entries) { entries_ = std::move(entries); }
    // Where the board node stands in the Hud's space (set when the board is laid out).
    void setBoardPosition(eng::Vec2 position) { boardPosition_ = position; }
    // Shows the next entry, if any; whether it did.
    bool show();
    void hide();

    // The item the overlay insists on ("" when none) and the cell it must be dropped on.
    std::string getItemName() const;
    BoardCell getTargetCell() const { return target_; }
    eng::Node* getStencil() const { return stencil_; }
    eng::Sprite* getHand() const { return hand_; }
    TutorialText* getText() const { return text_; }

private:
    void addHole(eng::Vec2 at, float scale);

    Hud* hud_ = nullptr;  // the overlay's parent
    MainGame* game_ = nullptr;
    std::vector<TutorialItemEntry> entries_;
    BoardCell target_;
    eng::ValueMap info_;
    eng::Vec2 boardPosition_;
    eng::ClippingNode* clip_ = nullptr;
    eng::Node* stencil_ = nullptr;
    eng::Sprite* black_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    TutorialText* text_ = nullptr;
};
