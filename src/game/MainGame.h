#pragma once
// The board node of the gameplay scene and the owner of one level in play. It holds the level,
// the three rule objects, the layers the board is drawn in and the turn's state; the work is done
// by small helpers, one per concern (touches, turn resolution, removal and obstacle effects,
// bombs, hint and shuffle, the bonus, items, drawing), which call one another directly. Its own
// public names are those the gameplay scene, the briefing and the Hud call.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "src/game/TurnState.h"
#include "src/session/HudBoard.h"

namespace eng {
class ClippingNode;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace eng
class AlgorithmConnectPet;
class AlgorithmFalling;
class AlgorithmGame;
class FindPets;
class Hud;
class Level;
class TutorialNode;
class TutorialUseItem;

class MainGame : public eng::Node, public HudBoard {
public:
    static MainGame* create();
    // Builds the layer tree (board node, pet, back, front and effect layers, item preview,
    // tutorial node); no level yet.
    bool init() override;
    ~MainGame() override;

    // Prepares a level: keeps the Hud and the level (this node holds one reference to the level),
    // creates the rule objects and the item tutorial, lays the board out for the screen, and
    // starts the turn state afresh.
    void newGame(Hud* hud, Level* level);
    // Fills and draws the board, shows the tutorials and starts the per-frame step.
    void start();

    // The per-frame step once the first removal happened: falls, flower, power, hint, end check.
    void update(float dt) override;

    // What the Hud and the item tutorial ask of the board (HudBoard).
    eng::Vec2 convertPointToCoord(eng::Vec2 point, bool check) const override;
    eng::Vec2 pointForCoord(int col, int row, eng::Vec2 anchor) const override;
    bool isShuffle() const override;
    // Shuffles until a chain of three exists (bounded), draws new pets, plays the shuffle node.
    void shuffle(bool regenerate) override;
    void animateEatItem(const std::string& name, eng::Node* button, eng::Vec2 cell) override;
    void previewItem(const std::string& name, eng::Vec2 cell) override;
    void clearItemPreview() override;
    // Unselects the chain, removes its line and restores every pet's opacity (the clock ran out).
    void dropChain() override;
    bool isMoveMade() const override { return turn_.moveMade; }

    // The turn state the helpers share (the briefing sets `boosters` before `start`).
    TurnState& turn() { return turn_; }
    const TurnState& turn() const { return turn_; }

    // What the helpers and the other screens read.
    Level* getLevel() const { return level_; }
    Hud* getHud() const { return hud_; }
    AlgorithmConnectPet* getConnect() const { return connect_; }
    AlgorithmFalling* getFalling() const { return falling_; }
    AlgorithmGame* getGame() const { return game_; }
    eng::Node* getBoardNode() const override { return boardNode_; }
    eng::ClippingNode* getPetLayer() const { return petLayer_; }
    // Over the pets and obstacles, clipped to the board: the power sweep's colour and trails.
    eng::ClippingNode* getSweepLayer() const { return sweepLayer_; }
    eng::Node* getBackLayer() const { return backLayer_; }
    eng::Node* getFrontLayer() const { return frontLayer_; }
    eng::Sprite* getEffectLayer() const { return effectLayer_; }
    // The dimming overlay (the effect layer's child with tag 1).
    eng::Sprite* getOverlay() const { return overlay_; }
    FindPets* getFindPets() const { return findPets_; }
    TutorialNode* getTutorialNode() const override { return tutorialNode_; }
    TutorialUseItem* getTutorialUseItem() const override { return tutorialUseItem_; }
    eng::Sprite* getBombIndicator() const { return bombIndicator_; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }
    eng::Vec2 getBoardOrigin() const { return boardOrigin_; }
    // The board's size in board units (W, H): width and height in cells times 90.
    eng::Size getBoardSize() const;

    static constexpr float kCell = 90.0f;
    // How far the board's drawn outline reaches beyond its cells, in board units.
    static constexpr float kOutline = 12.0f;
    static constexpr int kTagOverlay = 1;
    static constexpr int kZTutorial = 100;

private:
    void layoutBoard();

    TurnState turn_;
    eng::Vec2 boardOrigin_;
    eng::RefPtr<Level> level_;
    Hud* hud_ = nullptr;  // the scene owns it and outlives this node's play
    eng::RefPtr<AlgorithmConnectPet> connect_;
    eng::RefPtr<AlgorithmFalling> falling_;
    eng::RefPtr<AlgorithmGame> game_;
    eng::Node* boardNode_ = nullptr;
    eng::ClippingNode* petLayer_ = nullptr;
    eng::ClippingNode* sweepLayer_ = nullptr;
    eng::Node* backLayer_ = nullptr;
    eng::Node* frontLayer_ = nullptr;
    eng::Sprite* effectLayer_ = nullptr;
    eng::Sprite* overlay_ = nullptr;
    FindPets* findPets_ = nullptr;
    TutorialNode* tutorialNode_ = nullptr;
    TutorialUseItem* tutorialUseItem_ = nullptr;
    eng::Sprite* bombIndicator_ = nullptr;
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener_;
};
