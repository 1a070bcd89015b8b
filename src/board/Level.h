#pragma once
// The model of one level in play: the grids of tiles and pets, the targets, limits and star
// thresholds, and the tutorial data carried by the level map.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"
#include "src/board/BoardCell.h"
#include "src/board/LevelObject.h"

namespace eng {
struct TmxMap;
}
class Pet;
class Tile1;

// One entry of a level's item tutorial: the cell to drop the item on, and its "name" and "text".
struct TutorialItemEntry {
    BoardCell cell;
    eng::ValueMap info;
};

class Level : public eng::Ref {
public:
    // A level loaded from "levels/map%d.tmx", owned by what the caller keeps (the gameplay scene
    // hands it to the board, which holds its own reference). Null, with a log line, when the
    // map is missing or refused.
    static eng::RefPtr<Level> create(int levelNumber);
    // The same from a map already read (tests, tools and the fuzz harness).
    static eng::RefPtr<Level> createWithMap(int levelNumber, const eng::TmxMap& map);

    bool initWithFile(int levelNumber);
    bool initWithMap(int levelNumber, const eng::TmxMap& map);
    // Reads the map's layers into the grids; false (grids untouched) when the map is refused.
    bool setupGame(const eng::TmxMap& map);
    void initInfoLevel(const eng::ValueMap& properties);

    ~Level() override;

    static eng::Size getTileSize() { return {Board::kCellSize, Board::kCellSize}; }

    // Stores the pet (or null) at (col, row) and sets the pet's cell. Takes no reference: the
    // grid's reference moves with the pet. Places off the grid are ignored.
    void addPetAddCoord(Pet* pet, int col, int row);
    // Clears the place at the pet's own cell (when it still holds that pet). Releases nothing.
    void removePet(Pet* pet);
    void removePets(const eng::RefVector<Pet*>& pets);
    void removeTile(Tile1* tile);
    void removeTiles(const eng::RefVector<Tile1*>& tiles);

    // Bounds-checked reads: null off the board (outside width x height) or on an empty place.
    Pet* petAt(int col, int row) const;
    Tile1* tileAt(int col, int row) const;
    bool isInside(int col, int row) const { return col >= 0 && col < width && row >= 0 && row < height; }

    int countMud() const;
    int countStumps() const;
    // Set bombs (kinds 1 to 3), columns left to right, rows bottom to top within a column.
    eng::RefVector<Pet*> getBombs() const;
    // Normal pets whose id differs from `id`, rows bottom to top, columns left to right.
    eng::RefVector<Pet*> getNornalPetDifferentId(int id) const;

    // Fills the board (regenerating replaces every unchained non-bomb pet) and returns the pets
    // of the unchained pet-holding cells outside the nullFirst cells, bottom row first.
    eng::RefVector<Pet*> shuffle(bool regenerate);
    void clearTileNullFirst();

    std::vector<std::vector<BoardCell>> loadTutorial() const;
    std::vector<std::string> loadTutorialText() const;
    std::vector<TutorialItemEntry> loadTutorialItem() const;

    // The grids, indexed [col][row]; each non-null pointer holds one reference.
    Pet* pets[Board::kMaxCols][Board::kMaxRows] = {};
    Tile1* tiles[Board::kMaxCols][Board::kMaxRows] = {};

    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int levelNumber = 0;
    int targetScore = 0;
    bool clearMud = false;
    int flower = 0;
    bool clearStumps = false;
    int eatPet1 = 0;
    int eatPet2 = 0;
    int eatPet3 = 0;
    int eatPet4 = 0;
    int eatPet5 = 0;
    int eatBombColumn = 0;
    int eatBombRow = 0;
    int eatBombSurrounding = 0;
    int move = 0;       // 0 or less: a timed level
    float time = 0.0f;  // seconds; 0 on a move level
    int power = 0;
    int width = 0;
    int height = 0;
    int numColors = 5;
    std::shared_ptr<const LevelObjectGroup> tutorialGroup;    // "tutorialGame", or null
    std::shared_ptr<const LevelObjectGroup> tutUseItemGroup;  // "tutUseItem"; null once seen
    eng::Size mapTileSize;
    std::string tutBoosters;
    std::string tutsBoostersText;

private:
    void clearGrids();
    void applyStarRule();
};
