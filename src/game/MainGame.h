#pragma once
// The board node of the gameplay scene and the owner of one level in play. It holds the level,
// the three rule objects, the layers the board is drawn in and the turn's state; the work is done
// by small helpers, one per concern (touches, turn resolution, removal and obstacle effects,
// bombs, hint and shuffle, the bonus, items, drawing), which it calls under the names the Hud,
// the briefing, the popups and the tutorials use.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "src/session/HudBoard.h"

namespace eng {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace eng
class AlgorithmConnectPet;
class AlgorithmFalling;
class AlgorithmGame;
class FindPets;
class Hud;
class Level;
class Pet;
class StoreItem;
class Tile1;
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
    // creates the rule objects and the item tutorial, lays the board out for the screen.
    void newGame(Hud* hud, Level* level);
    // Fills and draws the board, shows the tutorials and starts the per-frame step.
    void start();
    // Applies the boosters chosen in the briefing, once.
    void loadBooster();

    // The cell under a point of the board node's space, as floats; with `check`, (-1, -1) outside
    // the largest board (8 x 9 cells), whatever this level's size.
    eng::Vec2 convertPointToCoord(eng::Vec2 point, bool check) const override;
    eng::Vec2 pointForCoord(int col, int row, eng::Vec2 anchor) const override;

    // The board's touch handlers (one swallowing listener; also handed to the Hud).
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // The per-frame step once the first removal happened: falls, flower, power, hint, end check.
    void update(float dt) override;

    // Drawing.
    void addSpritePet(Pet* pet);
    // Draws only the pets that have no sprite yet.
    void addSpritePets(const eng::RefVector<Pet*>& pets);
    void addSpriteTiles(Tile1* tile);
    // The board's outline from the grid corners.
    void addSpriteBoard();
    // Every tile, bottom row first, then the outline.
    void addTiles();
    // One hop of a falling pet to (col, row).
    void updatePet(Pet* pet, int col, int row);

    // True when no pet is busy or falling (the shuffle item may be used).
    bool isShuffle() const override;
    // Shuffles until a chain of three exists (bounded), draws new pets, plays the shuffle node.
    void shuffle(bool regenerate) override;
    // Counts the still time down (1/60 s per call) and shows a hint, or shuffles, when it runs out.
    void hint(float dt);
    void unHint();

    void checkEndGame();
    // One pass of the end-of-level bonus: blast the bombs, or turn moves into bombs, or end.
    void animatePreWinGame();

    // An item dropped by the Hud on a cell (col, row as floats, as convertPointToCoord gives).
    void animateEatItem(const std::string& name, eng::Node* button, eng::Vec2 cell) override;
    // The item preview while the Hud carries an item over the board.
    void previewItem(const std::string& name, eng::Vec2 cell) override;
    void clearItemPreview() override;
    // Unselects the chain, removes its line and restores every pet's opacity (the clock ran out).
    void dropChain() override;
    // The power sweep; true when it fired.
    bool animateRemovePetId();
    // Collects a flower that reached the bottom.
    void animationRemoveItemMission();

    // Removal and obstacle animations; each also makes the model change that waits for it.
    void animateRemovePet(const eng::RefVector<Pet*>& chain);
    void animateRemovePetByBomb(const eng::RefVector<Pet*>& pets);
    // Sets unset bombs to their new kinds; `bonus` flies them from the Hud's move counter.
    void animateConvertPet(const eng::RefVector<Pet*>& pets, bool bonus);
    // Flies the chain's new unset bomb onto its cell.
    void animateCreateBomb();
    void animateRemoveMuds(const eng::RefVector<Tile1*>& tiles);
    void animateRemoveStumps(const eng::RefVector<Tile1*>& tiles);
    void animateRemoveChains(const eng::RefVector<Tile1*>& tiles);
    void animateRemoveBarrierHori(const eng::RefVector<Tile1*>& tiles);
    void animateRemoveBarrierVert(const eng::RefVector<Tile1*>& tiles);
    // A rising score label at `position` (board space), tinted with the pet's colour.
    void animateScore(int score, eng::Vec2 position, eng::Color3B colour);
    // The target-complete banner and music, once per level.
    void showTextMissionCompelete();
    // The booster banner: -1 "+5 Moves", -2 "+30 Seconds".
    void animationTextEffect(int kind);

    // What the helpers and the other screens read.
    Level* getLevel() const { return level_; }
    Hud* getHud() const { return hud_; }
    AlgorithmConnectPet* getConnect() const { return connect_; }
    AlgorithmFalling* getFalling() const { return falling_; }
    AlgorithmGame* getGame() const { return game_; }
    eng::Node* getBoardNode() const override { return boardNode_; }
    eng::ClippingNode* getPetLayer() const { return petLayer_; }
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
    eng::Vec2 getBoardOrigin() const { return boardOrigin; }
    // The board's size in board units (W, H): width and height in cells times 90.
    eng::Size getBoardSize() const;

    // Turn state (read by the helpers, the Hud and the popups).
    std::vector<StoreItem*> boosters;  // chosen in the briefing; catalogue entries (not owned)
    int chainId = 0;                   // id of the first pet of the last eaten chain
    eng::RefPtr<Pet> newBomb;          // the unset bomb the current chain made, or null
    eng::RefVector<Pet*> hintPets;
    float hintTimer = kHintSeconds;
    bool fallingStarted = false;
    bool flowerTried = false;
    bool gameOver = false;
    bool preWin = false;
    bool missionCompleteShown = false;
    bool moveMade = false;  // a move was made this level (the pause popup asks before a retry)
    bool remain15Counted = false;  // the daily "15 moves left" counter was raised this level
    eng::Vec2 boardOrigin;

    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kCell = 90.0f;
    static constexpr int kTagOverlay = 1;
    static constexpr int kZTutorial = 100;

private:
    void layoutBoard();

    eng::RefPtr<Level> level_;
    Hud* hud_ = nullptr;  // the scene owns it and outlives this node's play
    eng::RefPtr<AlgorithmConnectPet> connect_;
    eng::RefPtr<AlgorithmFalling> falling_;
    eng::RefPtr<AlgorithmGame> game_;
    eng::Node* boardNode_ = nullptr;
    eng::ClippingNode* petLayer_ = nullptr;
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
