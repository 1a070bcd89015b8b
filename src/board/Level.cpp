/*
 * Turns a level map into grids of tiles and pets, and answers the board's questions about them.
 * Both create functions end in initWithMap, which takes the size and tutorial groups from the map
 * and leaves the properties and layers to setupGame. The grids are raw pointers with hand-kept
 * references, so code that fills or empties a place must also settle its retain or release. The
 * tutorial readers work later from the groups kept at loading, converting map pixels to cells with
 * the map's own tile size.
 */
#include "src/board/Level.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/formats/TmxLoader.h"
#include "engine/platform/FileUtils.h"
#include "src/board/Factory.h"
#include "src/board/LevelLoader.h"
#include "src/board/Pet.h"
#include "src/progress/SaveLoadData.h"
#include "src/board/Tile1.h"
#include "src/support/Kit.h"

namespace {

// A missing key gives the shared Null value, so callers convert the result without testing for it.
// The reference points into the map and must not outlive it.
const eng::Value& property(const eng::ValueMap& properties, const char* key) {
    auto it = properties.find(key);
    return it == properties.end() ? eng::Value::Null : it->second;
}

// A float property truncated toward zero, clamped so a hostile value cannot overflow the int.
int truncatedProperty(const eng::ValueMap& properties, const char* key) {
    const double value = property(properties, key).asDouble();
    // NaN alone differs from itself. It would pass both range tests below and reach the cast,
    // which is undefined for it.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// The product is formed in 64 bits, then clamped: 1500000000 x 2 gives 2147483647 instead of
// overflowing.
int saturatingTimes(int value, int factor) {
    const long long product = static_cast<long long>(value) * factor;
    if (product > 2147483647LL) return 2147483647;
    if (product < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(product);
}

// The cell a tutorial point at (x, y) map pixels falls in (y upward), or false when off the board.
// The cell is the truncated quotient, so a point a little left of or below the edge (-14 px on a
// 64 px board) is in column or row 0: the cell is tested, not the sign of the point.
bool cellForPoint(double x, double y, eng::Size tileSize, int width, int height, BoardCell& cell) {
    if (tileSize.width <= 0 || tileSize.height <= 0) return false;
    const double col = std::trunc(x / tileSize.width), row = std::trunc(y / tileSize.height);
    // With 64 px tiles, x = -14 gives -0.22, which truncates to negative zero and passes as column
    // 0, while x = -70 gives -1 and is refused. Testing the doubles first keeps huge quotients
    // away from the int casts.
    if (!(col >= 0 && col < width && row >= 0 && row < height)) return false;  // NaN fails too
    cell = {static_cast<int>(col), static_cast<int>(row)};
    return true;
}

}  // namespace

eng::RefPtr<Level> Level::create(int levelNumber) {
    auto level = eng::RefPtr<Level>::adopt(new Level());
    if (!level->initWithFile(levelNumber)) return nullptr;
    return level;
}

eng::RefPtr<Level> Level::createWithMap(int levelNumber, const eng::TmxMap& map) {
    auto level = eng::RefPtr<Level>::adopt(new Level());
    if (!level->initWithMap(levelNumber, map)) return nullptr;
    return level;
}

bool Level::initWithFile(int levelNumber) {
    const std::string name = LevelLoader::mapFileName(levelNumber);
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        eng::logError("Level %d: no map file %s", levelNumber, name.c_str());
        return false;
    }
    const eng::TmxMap map = eng::TmxLoader::loadFile(path);
    if (map.empty()) {
        eng::logError("Level %d: map %s could not be read", levelNumber, path.c_str());
        return false;
    }
    return initWithMap(levelNumber, map);
}

// May be called again on the same level: the old grids are released first, so even a refused map
// leaves them empty. The number and size must be set before setupGame, which looks up saved
// progress by the one and compares the map with the other.
bool Level::initWithMap(int number, const eng::TmxMap& map) {
    clearGrids();
    levelNumber = number;
    numColors = 5;
    const std::string source = map.path.empty() ? LevelLoader::mapFileName(number) : map.path;
    if (!LevelLoader::checkMap(map, source)) return false;
    mapTileSize = eng::Size(static_cast<float>(map.tileWidth), static_cast<float>(map.tileHeight));
    // These bound the loops over the fixed 8 x 9 grids, so they must not exceed those limits.
    width = map.width;
    height = map.height;
    tutorialGroup = LevelLoader::objectGroup(map, "tutorialGame");
    tutUseItemGroup = SaveLoadData::loadTutItem(number, false) ? nullptr : LevelLoader::objectGroup(map, "tutUseItem");
    return setupGame(map);
}

bool Level::setupGame(const eng::TmxMap& map) {
    if (map.width != width || map.height != height || !LevelLoader::checkMap(map, map.path)) return false;
    initInfoLevel(map.properties);
    // Must follow initInfoLevel, which has just read both texts from the map and would bring them
    // back.
    if (SaveLoadData::loadTutBoosters(levelNumber, false)) {
        tutBoosters.clear();
        tutsBoostersText.clear();
    }
    // A move limit wins over a time limit: a map with move 30 and time 60 is played on moves
    // alone.
    if (move > 0) time = 0.0f;
    applyStarRule();

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Map rows count down from the top, grid rows up from the bottom: with 9 rows, y = 0
            // is row 8 and y = 8 is row 0.
            const int col = x, row = height - 1 - y;
            // Each cell inside the map gets a tile, even where no layer has a gid; the clean-up
            // loop below relies on that and does not test for null. A tile from an earlier call is
            // kept.
            if (!tiles[col][row]) {
                tiles[col][row] = Factory::createTile(col, row);
                tiles[col][row]->retain();
            }
            for (int gid : LevelLoader::gidsAt(map, x, y)) {
                if (!Pet::isPet(gid)) {
                    tiles[col][row]->setGidTile(gid);
                    continue;
                }
                // A later layer's pet replaces an earlier one's.
                Pet* pet = Factory::createPet(gid, col, row);
                pet->retain();
                if (pets[col][row]) pets[col][row]->release();
                addPetAddCoord(pet, col, row);
            }
        }
    }
    // Pets are dropped in a second pass, once all layers have been read, because a gid that comes
    // after the pet may still change what its tile allows.
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (pets[c][r] && (!tiles[c][r]->containPet() || tiles[c][r]->nullFirst)) {
                pets[c][r]->release();
                pets[c][r] = nullptr;
            }
        }
    }
    return true;
}

// Runs before the star rule and the move and time rule, which correct what is read here. The two
// clear flags are set by the value 1 alone; a 2 leaves them off.
void Level::initInfoLevel(const eng::ValueMap& properties) {
    targetScore = property(properties, "target").asInt();
    flower = property(properties, "flower").asInt();
    clearMud = property(properties, "clearMud").asInt() == 1;
    clearStumps = property(properties, "clearStumps").asInt() == 1;
    eatPet1 = property(properties, "eatPet1").asInt();
    eatPet2 = property(properties, "eatPet2").asInt();
    eatPet3 = property(properties, "eatPet3").asInt();
    eatPet4 = property(properties, "eatPet4").asInt();
    eatPet5 = property(properties, "eatPet5").asInt();
    eatBombColumn = property(properties, "eatBombColumn").asInt();
    eatBombRow = property(properties, "eatBombRow").asInt();
    eatBombSurrounding = property(properties, "eatBombSurrounding").asInt();
    move = property(properties, "move").asInt();
    time = property(properties, "time").asFloat();
    power = truncatedProperty(properties, "power");
    tutBoosters = property(properties, "tutBoosters").asString();
    tutsBoostersText = property(properties, "tutsBoostersText").asString();
    star1 = property(properties, "star1").asInt();
    star2 = property(properties, "star2").asInt();
    star3 = property(properties, "star3").asInt();
}

// The three thresholds stand or fall together: they must be positive and strictly rising. With a
// target of 1000, stars of 500, 500 and 900 are all replaced, by 1000, 2000 and 3000.
void Level::applyStarRule() {
    if (star1 >= 1 && star1 < star2 && star2 < star3) return;
    star1 = targetScore;
    star2 = saturatingTimes(targetScore, 2);
    star3 = saturatingTimes(targetScore, 3);
}

std::vector<std::vector<BoardCell>> Level::loadTutorial() const {
    std::vector<std::vector<BoardCell>> steps;
    if (!tutorialGroup) return steps;
    for (const LevelObject& object : *tutorialGroup) {
        if (object.name == "null") {
            // An object named "null" gives an empty step, which is kept in the sequence, unlike a
            // path that ends up too short.
            steps.emplace_back();
            continue;
        }
        std::vector<BoardCell> path;
        for (const LevelObjectPoint& point : object.polylinePoints) {
            BoardCell cell;
            const double x = static_cast<double>(object.x) + point.x;
            // Polyline offsets grow downward while the object's y grows upward, hence the
            // subtraction: an object at 200 with an offset of 64 is at 136, row 2 with 64 px
            // tiles.
            const double y = static_cast<double>(object.y) - point.y;
            if (cellForPoint(x, y, mapTileSize, width, height, cell)) {
                path.push_back(cell);
            } else {
                eng::logWarning("Level %d: tutorial step \"%s\" points off the board (%g, %g); point dropped",
                                levelNumber, object.name.c_str(), x, y);
            }
        }
        // Dropped points can leave a path with fewer than two cells, which joins nothing, so the
        // whole step is left out.
        if (path.size() >= 2) steps.push_back(std::move(path));
    }
    return steps;
}

std::vector<std::string> Level::loadTutorialText() const {
    std::vector<std::string> texts;
    if (!tutorialGroup) return texts;
    for (const LevelObject& object : *tutorialGroup) texts.push_back(object.text);
    return texts;
}

std::vector<TutorialItemEntry> Level::loadTutorialItem() const {
    std::vector<TutorialItemEntry> entries;
    if (!tutUseItemGroup) return entries;
    for (const LevelObject& object : *tutUseItemGroup) {
        TutorialItemEntry entry;
        if (!cellForPoint(object.x, object.y, mapTileSize, width, height, entry.cell)) {
            eng::logWarning("Level %d: item tutorial \"%s\" points off the board (%d, %d); entry dropped",
                            levelNumber, object.name.c_str(), object.x, object.y);
            continue;
        }
        entry.info["name"] = object.name;
        entry.info["text"] = object.text;
        entries.push_back(std::move(entry));
    }
    return entries;
}

Level::~Level() { clearGrids(); }

// Walks the full 8 x 9 arrays rather than width x height, so nothing stays behind when the size
// changes between maps. Nulling each place makes a second call harmless, as when the destructor
// follows a refused map.
void Level::clearGrids() {
    for (int c = 0; c < Board::kMaxCols; ++c) {
        for (int r = 0; r < Board::kMaxRows; ++r) {
            if (pets[c][r]) pets[c][r]->release();
            if (tiles[c][r]) tiles[c][r]->release();
            pets[c][r] = nullptr;
            tiles[c][r] = nullptr;
        }
    }
}

// Overwrites the place without releasing its former pet, and does not clear the place the pet came
// from; the caller must do both. The bounds are those of the arrays, not of the current map.
void Level::addPetAddCoord(Pet* pet, int col, int row) {
    if (col < 0 || col >= Board::kMaxCols || row < 0 || row >= Board::kMaxRows) return;
    pets[col][row] = pet;
    if (pet) {
        pet->col = col;
        pet->row = row;
    }
}

// The grid's reference passes to the caller, who must release the pet or put it back in a place.
void Level::removePet(Pet* pet) {
    if (!pet) return;
    // Only the pet's own place: a pet that already left the grid must not clear its successor.
    if (petAt(pet->col, pet->row) == pet) pets[pet->col][pet->row] = nullptr;
}

void Level::removePets(const eng::RefVector<Pet*>& list) {
    for (Pet* pet : list) removePet(pet);
}

void Level::removeTile(Tile1* tile) {
    if (!tile) return;
    if (tileAt(tile->col, tile->row) == tile) tiles[tile->col][tile->row] = nullptr;
}

void Level::removeTiles(const eng::RefVector<Tile1*>& list) {
    for (Tile1* tile : list) removeTile(tile);
}

Pet* Level::petAt(int col, int row) const { return isInside(col, row) ? pets[col][row] : nullptr; }

Tile1* Level::tileAt(int col, int row) const { return isInside(col, row) ? tiles[col][row] : nullptr; }

int Level::countMud() const {
    int count = 0;
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            if (tiles[c][r] && tiles[c][r]->mud) ++count;
    return count;
}

int Level::countStumps() const {
    int count = 0;
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            if (tiles[c][r] && tiles[c][r]->stumps) ++count;
    return count;
}

eng::RefVector<Pet*> Level::getBombs() const {
    eng::RefVector<Pet*> bombs;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            Pet* pet = pets[c][r];
            if (pet && pet->haveBomb() >= 1 && pet->haveBomb() <= 3) bombs.pushBack(pet);
        }
    }
    return bombs;
}

// Ids above numColors are left out too, so with 5 colours and id 2 the result holds normal pets of
// ids 1, 3, 4 and 5.
eng::RefVector<Pet*> Level::getNornalPetDifferentId(int id) const {
    eng::RefVector<Pet*> result;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            Pet* pet = pets[c][r];
            if (pet && pet->isPetNormal() && pet->id <= numColors && pet->id != id) result.pushBack(pet);
        }
    }
    return result;
}

// Works in two passes: the first, when regenerating, empties places, and the second fills whatever
// is empty and collects the pets. Without regenerating, existing pets stay and just the gaps are
// filled. The result therefore mixes old pets, such as bombs, with new ones.
eng::RefVector<Pet*> Level::shuffle(bool regenerate) {
    if (regenerate) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                Tile1* tile = tiles[c][r];
                Pet* pet = pets[c][r];
                if (!tile || !tile->isSelectPet() || !pet) continue;
                if (pet->haveBomb() == 0) {
                    // The sprite goes first and the release last, since the release may destroy
                    // the pet.
                    pet->removeSprite();
                    pets[c][r] = nullptr;
                    pet->release();
                }
                // Cleared for bombs as well, or the second pass would skip the cell and leave its
                // pet out of the result.
                tile->nullFirst = false;
            }
        }
    }
    eng::RefVector<Pet*> result;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            Tile1* tile = tiles[c][r];
            if (!tile || !tile->containPet() || tile->nullFirst) continue;
            if (!pets[c][r]) {
                Pet* pet = Factory::createPet(Kit::randomInt(1, numColors), c, r);
                pet->retain();  // the grid's reference
                addPetAddCoord(pet, c, r);
            }
            result.pushBack(pets[c][r]);
        }
    }
    return result;
}

// Sets the flag to true on each tile, whatever the name suggests. A following shuffle(false) then
// passes over the whole board, while shuffle(true) first lowers the flag in selectable cells that
// hold a pet.
void Level::clearTileNullFirst() {
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            if (tiles[c][r]) tiles[c][r]->nullFirst = true;
}
