#pragma once
// One board cell's ground and obstacles, and the predicates every board rule uses.
#include "engine/base/Ref.h"
#include "src/board/TileObstacle.h"

namespace eng {
class SpriteFrame;
}

class Tile1 : public eng::Ref {
public:
    static Tile1* create();
    bool init();

    bool slideToggle = false;  // which upper neighbour slides in first; random at creation
    int col = -1;
    int row = -1;
    bool tileNull = false;   // gid 6: not part of the board
    bool block = false;      // gid 7: board, but never holds a pet
    bool nullFirst = false;  // gid 19: starts empty

    TileObstacle chainGold;
    TileObstacle chainSilver;
    TileObstacle mud;
    TileObstacle stumps;
    TileObstacle barrierHori;       // breakable, on the bottom edge
    TileObstacle barrierVert;       // breakable, on the right edge
    TileObstacle barrierBlockHori;  // unbreakable, bottom edge
    TileObstacle barrierBlockVert;  // unbreakable, right edge

    bool isTileNull() const { return tileNull; }
    // The cell can hold a pet: part of the board, not a block, no stumps.
    bool containPet() const { return !tileNull && !block && !stumps; }
    bool isTileBreak() const { return static_cast<bool>(stumps); }
    // Neither chain is present (a pet on a chained cell can be neither selected nor moved).
    bool isSelectPet() const { return !chainGold && !chainSilver; }
    bool isConnectPetRight() const { return !barrierVert && !barrierBlockVert; }
    bool isConnectPetBottom() const { return !barrierHori && !barrierBlockHori; }
    bool isRemoveStump() const { return stumps && isSelectPet(); }

    // Lower a breakable barrier by one; at 0 it still blocks until the board removes it.
    void reduceBarrierHori();
    void reduceBarrierVert();

    // Applies one tile code of the level file; pet codes and unknown codes change nothing.
    void setGidTile(int gid);

    // One hit on a chained cell: the gold chain goes first. Returns the removed chain's sprite.
    eng::RefPtr<eng::Sprite> removeOneChain();

    static eng::SpriteFrame* chainGoldFrame();
    static eng::SpriteFrame* chainSilverFrame();
    static eng::SpriteFrame* mudFrame();
    static eng::SpriteFrame* barrierFrame(int strength);
    static eng::SpriteFrame* barrierBlockFrame();
    static eng::SpriteFrame* stumpsFrame();
    static eng::SpriteFrame* blockFrame();

private:
    // Marks the obstacle present and gives it a sprite of the frame (a bare sprite when the
    // profile lacks the frame, so presence never depends on the art).
    static void place(TileObstacle& obstacle, eng::SpriteFrame* frame, float rotation, int strength);
};
