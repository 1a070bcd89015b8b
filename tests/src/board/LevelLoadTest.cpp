/*
 * Tests how a parsed TMX map becomes a Level: which pets and tile codes land in which cell, how
 * properties are turned into goals and limits, and which maps are refused. Maps come from fixture
 * files, from small XML strings built here, or from a good map altered in memory, and each goes
 * through Level::createWithMap or Level::create. The later tests read tutorial steps and items
 * back from the loaded level, and check that tutorials marked as seen in the settings store are
 * dropped during loading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "src/board/Level.h"
#include "src/progress/SaveLoadData.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

class LevelLoad : public boardtest::BoardTest {};

TEST_F(LevelLoad, LayersDispatchPetsAndTileCodesAndDropPetsWhereNoneMayStand) {
    auto level = loadLevel("load_layers.tmx");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->width, 3);
    ASSERT_EQ(level->height, 3);
    // The full expected state of one cell, so a code that sets a flag it should not is caught as
    // well as one that fails to set its own.
    struct Cell {
        int col, row, petId;  // 0: no pet
        bool tileNull, block, nullFirst, mud, stumps, chainGold, barrierHori;
    };
    // Listed as the map reads, top row first: row 2 is the top of this map and row 0 the bottom,
    // because board rows count upward while TMX stores rows downward.
    const Cell cells[] = {
        {0, 2, 5, false, false, false, true, false, false, false},   // pet on mud is kept
        {1, 2, 0, true, false, false, false, false, false, false},   // pet on a non-board cell dropped
        {2, 2, 0, false, true, false, false, false, false, false},   // pet on a block dropped
        {0, 1, 0, false, false, false, false, true, false, false},   // pet on stumps dropped
        {1, 1, 0, false, false, true, false, false, false, false},   // pet on a gid 19 cell dropped
        {2, 1, 0, false, false, false, false, false, false, false},  // gid 20 does nothing
        {0, 0, 22, false, false, false, false, false, false, true},  // the later layer's pet wins
        {1, 0, 0, false, false, false, false, false, false, false},  // gid 30 does nothing
        {2, 0, 18, false, false, false, false, false, true, false},  // a flower on a gold chain
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
        const Tile1* tile = level->tiles[c.col][c.row];
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->col, c.col);
        EXPECT_EQ(tile->row, c.row);
        const Pet* pet = level->pets[c.col][c.row];
        // A missing pet is compared as id 0, which lets one column of the table cover both cases.
        EXPECT_EQ(pet ? pet->id : 0, c.petId);
        EXPECT_EQ(tile->tileNull, c.tileNull);
        EXPECT_EQ(tile->block, c.block);
        EXPECT_EQ(tile->nullFirst, c.nullFirst);
        EXPECT_EQ(static_cast<bool>(tile->mud), c.mud);
        EXPECT_EQ(static_cast<bool>(tile->stumps), c.stumps);
        EXPECT_EQ(static_cast<bool>(tile->chainGold), c.chainGold);
        EXPECT_EQ(static_cast<bool>(tile->barrierHori), c.barrierHori);
        // No cell of this map carries these obstacles, so each must stay unset everywhere.
        EXPECT_FALSE(tile->chainSilver || tile->barrierVert || tile->barrierBlockHori || tile->barrierBlockVert);
    }
    EXPECT_EQ(level->tiles[0][0]->barrierHori.strength, 2);
    boardtest::expectGridInvariants(*level);
    // A 3 x 3 map leaves the rest of the fixed grids empty.
    EXPECT_EQ(level->tiles[3][0], nullptr);
    // Column 3 and row 3 are the first indexes past a 3 x 3 board.
    EXPECT_EQ(level->tiles[0][3], nullptr);
    EXPECT_EQ(level->countMud(), 1);
    EXPECT_EQ(level->countStumps(), 1);
}

TEST_F(LevelLoad, PropertiesTargetsAndLimits) {
    auto level = loadLevel("load_layers.tmx", 7);
    ASSERT_TRUE(level);
    // The number comes from the caller and not from the map, so one fixture can be loaded as
    // several levels.
    EXPECT_EQ(level->levelNumber, 7);
    EXPECT_EQ(level->targetScore, 1000);
    EXPECT_EQ(level->move, 20);
    EXPECT_EQ(level->time, 0.0f);  // "time" 60 is ignored on a move level
    EXPECT_EQ(level->power, 12);   // 12.7 truncated
    EXPECT_TRUE(level->clearMud);
    EXPECT_FALSE(level->clearStumps);
    EXPECT_EQ(level->flower, 2);
    EXPECT_EQ(level->eatPet1, 5);
    EXPECT_EQ(level->eatPet2, 0);
    EXPECT_EQ(level->eatPet3, 7);
    EXPECT_EQ(level->eatBombRow, 1);
    EXPECT_EQ(level->eatBombColumn, 2);
    EXPECT_EQ(level->eatBombSurrounding, 3);
    EXPECT_EQ(level->tutBoosters, "bomb_s");
    EXPECT_EQ(level->tutsBoostersText, "Use a bomb");
    EXPECT_EQ(level->numColors, 5);
    EXPECT_EQ(level->mapTileSize, eng::Size(90, 90));
    // 100, 100, 300 do not rise strictly: 1, 2 and 3 times the target.
    EXPECT_EQ(level->star1, 1000);
    EXPECT_EQ(level->star2, 2000);
    EXPECT_EQ(level->star3, 3000);
    // The static size must agree with the size of the map just loaded.
    EXPECT_EQ(Level::getTileSize(), eng::Size(90, 90));
}

// A one-cell map whose only gid is 0, an empty cell, so that the properties alone decide the
// result. They are pasted in as raw XML, so values must not contain quotes or markup characters.
std::string mapWithProperties(const std::string& properties) {
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"90\" tileheight=\"90\">"
           "<properties>" + properties + "</properties>"
           "<layer name=\"g\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data></layer></map>";
}

// The type is a parameter so that a case can give a property in an unexpected type, as "power" is
// given as a string below.
std::string prop(const char* name, const char* type, const std::string& value) {
    return std::string("<property name=\"") + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

TEST_F(LevelLoad, StarRuleKeepsOnlyStrictlyRisingThresholdsFromOne) {
    struct Case {
        int target, s1, s2, s3;
        int e1, e2, e3;
    };
    // The three thresholds stand or fall together: 0, 200, 300 does rise, but its first is below
    // 1, so all three become 1000, 2000 and 3000. With a target of 1500000000, twice that is
    // 3000000000, above INT_MAX (2147483647), so the second and third are capped.
    const Case cases[] = {
        {1000, 100, 200, 300, 100, 200, 300},
        {1000, 100, 100, 300, 1000, 2000, 3000},
        {1000, 0, 200, 300, 1000, 2000, 3000},
        {1000, 300, 200, 100, 1000, 2000, 3000},
        {0, 0, 0, 0, 0, 0, 0},
        {1500000000, 0, 0, 0, 1500000000, INT_MAX, INT_MAX},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        const std::string text = mapWithProperties(
            prop("target", "int", std::to_string(c.target)) + prop("star1", "int", std::to_string(c.s1)) +
            prop("star2", "int", std::to_string(c.s2)) + prop("star3", "int", std::to_string(c.s3)));
        const eng::TmxMap map = eng::TmxLoader::loadString(text, "");
        const eng::RefPtr<Level> level = Level::createWithMap(3, map);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->star1, c.e1) << c.target << " " << c.s1 << " " << c.s2 << " " << c.s3;
        EXPECT_EQ(level->star2, c.e2);
        EXPECT_EQ(level->star3, c.e3);
    }
}

TEST_F(LevelLoad, TimeAndPowerRules) {
    struct Case {
        std::string properties;
        int move;
        float time;
        int power;
    };
    // A move count above 0 sets the time to 0, while move 0 keeps 60.5. Power is cut toward zero,
    // so -3.9 gives -3 and not -4; a value beyond int range is capped, and text that is no number
    // gives 0.
    const Case cases[] = {
        {prop("move", "int", "20") + prop("time", "float", "60"), 20, 0.0f, 0},
        {prop("move", "int", "0") + prop("time", "float", "60.5"), 0, 60.5f, 0},
        {prop("power", "float", "-3.9"), 0, 0.0f, -3},
        {prop("power", "float", "1e30"), 0, 0.0f, INT_MAX},
        {prop("power", "string", "abc"), 0, 0.0f, 0},
        {"", 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const eng::RefPtr<Level> level =
            Level::createWithMap(3, eng::TmxLoader::loadString(mapWithProperties(c.properties), ""));
        ASSERT_TRUE(level) << c.properties;
        EXPECT_EQ(level->move, c.move) << c.properties;
        // Exact comparison is fine here, since 0 and 60.5 are represented exactly in a float.
        EXPECT_EQ(level->time, c.time) << c.properties;
        EXPECT_EQ(level->power, c.power) << c.properties;
    }
}

TEST_F(LevelLoad, LargestBoardFillsBothGrids) {
    auto level = loadLevel("full_8x9.tmx");
    ASSERT_TRUE(level);
    // 8 columns by 9 rows is the largest board accepted, so an index slip at either edge of the
    // fixed grids would show here.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) ASSERT_NE(level->tiles[c][r], nullptr);
    // Fills the cells that hold no pet; afterwards all 72 must have one.
    level->shuffle(false);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) ASSERT_NE(level->pets[c][r], nullptr);
    boardtest::expectGridInvariants(*level);
}

TEST_F(LevelLoad, CreateFindsTheMapThroughTheSearchPaths) {
    eng::FileUtils::getInstance().addSearchPath(hmtest::fixturePath("board"), true);
    // Only the number is given: create builds the map's file name from it and finds the file
    // through the path added above.
    const eng::RefPtr<Level> level = Level::create(9001);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getReferenceCount(), 1u);  // what the caller keeps is the only reference
    EXPECT_EQ(level->levelNumber, 9001);
    EXPECT_EQ(level->time, 90.0f);
    EXPECT_EQ(level->star2, 200);
}

TEST_F(LevelLoad, MissingOrOversizedMapsAreRefusedWithALogLine) {
    // The first two are one column and one row over the 8 x 9 limit.
    const char* fixtures[] = {"too_wide_9x9.tmx", "too_tall_8x10.tmx", "layer_narrow.tmx"};
    for (const char* fixture : fixtures) {
        // A new capture for each fixture, so that a line logged for an earlier one cannot satisfy
        // this check.
        hmtest::LogCapture log;
        EXPECT_FALSE(loadLevel(fixture)) << fixture;
        EXPECT_TRUE(log.contains("refused")) << fixture << ": " << log.joined();
    }
    hmtest::LogCapture log;
    // A map that cannot be found gives null, and the log must name the map that was asked for.
    EXPECT_EQ(Level::create(987654), nullptr);
    EXPECT_TRUE(log.contains("map987654")) << log.joined();
}

TEST_F(LevelLoad, ALayerThatDoesNotCoverTheMapIsRefusedBeforeAnyCellIsWritten) {
    const eng::TmxMap good = eng::TmxLoader::loadFile(hmtest::fixturePath("board/load_layers.tmx"));
    // Without this check a fixture that failed to load would be refused in every case below, and
    // the test would pass for the wrong reason.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        // Changes its copy of the good map in a single respect.
        void (*breakIt)(eng::TmxMap&);
    };
    // The good map is 3 x 3, so a layer needs 9 gids: the first case leaves 8 and the second makes
    // 10. The narrower layer still has 9 gids, so counting them is not enough and its width must
    // be compared too. Width 9 is over the column limit, and width 0 leaves no board.
    const Case cases[] = {
        {"one gid short", [](eng::TmxMap& m) { m.tileLayers[1].gids.pop_back(); }},
        {"one gid too many", [](eng::TmxMap& m) { m.tileLayers[0].gids.push_back(5); }},
        {"narrower layer", [](eng::TmxMap& m) { m.tileLayers[2].width = 2; }},
        {"wider map", [](eng::TmxMap& m) { m.width = 9; }},
        {"empty map", [](eng::TmxMap& m) { m.width = 0; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        eng::TmxMap map = good;
        c.breakIt(map);
        hmtest::LogCapture log;
        EXPECT_EQ(Level::createWithMap(2, map), nullptr) << c.what;
        EXPECT_TRUE(log.contains("refused")) << c.what << ": " << log.joined();
    }
}

TEST_F(LevelLoad, TutorialStepsTextsAndItemEntries) {
    auto level = loadLevel("tutorial.tmx", 4);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->mapTileSize, eng::Size(64, 64));
    using Path = std::vector<BoardCell>;
    // Started after the level is loaded, so the line expected below must come from reading the
    // steps.
    hmtest::LogCapture log;
    const std::vector<Path> steps = level->loadTutorial();
    // The single-point step adds nothing; the point off the board is dropped from its path.
    const std::vector<Path> expected = {{{0, 0}, {1, 0}, {2, 1}}, {}, {{0, 1}, {1, 1}}};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(log.contains("off the board"));
    // Four texts come back against three paths, so the two lists cannot be paired by index
    // throughout.
    const std::vector<std::string> texts = {"Swipe three", "Well done", "Alone", "Edge"};
    EXPECT_EQ(level->loadTutorialText(), texts);

    const std::vector<TutorialItemEntry> items = level->loadTutorialItem();
    ASSERT_EQ(items.size(), 1u);  // the entry off the board is dropped
    EXPECT_EQ(items[0].cell, (BoardCell{1, 1}));
    EXPECT_EQ(items[0].info.at("name").asString(), "bomb_c");
    EXPECT_EQ(items[0].info.at("text").asString(), "Drop it");
}

// A point belongs to the cell its coordinates truncate to: a point a little left of or below
// the board's edge is still in the first column or row; only a cell outside the board is refused.
TEST_F(LevelLoad, TutorialPointsAreKeptWhenTheirTruncatedCellIsOnTheBoard) {
    auto level = loadLevel("tutorial.tmx", 4);  // 4 x 4 cells of 64 px
    ASSERT_TRUE(level);
    // With 64 px cells, 130 / 64 gives column 2, and -14 and -63 both truncate to 0, so they stay
    // on the board. -64 gives exactly -1 and 256 gives 4, one past the last column, so both are
    // refused.
    struct Case {
        int x, y;  // map pixels, y upward
        bool kept;
        BoardCell cell;
    } cases[] = {
        {130, -14, true, {2, 0}}, {-14, 130, true, {0, 2}}, {-63, -63, true, {0, 0}}, {0, 0, true, {0, 0}},
        {255, 255, true, {3, 3}}, {-64, 10, false, {}},     {10, -64, false, {}},     {256, 10, false, {}},
        {10, 256, false, {}},     {-200, 10, false, {}},
    };
    for (const Case& c : cases) {
        // A step of the point under test between two points on the board.
        LevelObject step;
        step.name = "step";
        // Polyline points run downward, so y is negated to match the upward y of the table. The
        // outer points fall in cells 0,0 and 3,3, since 32 / 64 truncates to 0 and 224 / 64 to 3;
        // they keep the path at two cells or more when the middle point is dropped.
        step.polylinePoints = {{32, -32}, {c.x, -c.y}, {224, -224}};
        // The groups are read when the load methods are called, so one level can be reused by
        // swapping them for each case.
        level->tutorialGroup = std::make_shared<LevelObjectGroup>(LevelObjectGroup{step});
        LevelObject item;
        item.name = "bomb_c";
        // An item's position is already upward, so unlike the polyline it is not negated.
        item.x = c.x;
        item.y = c.y;
        level->tutUseItemGroup = std::make_shared<LevelObjectGroup>(LevelObjectGroup{item});
        hmtest::LogCapture log;
        const std::vector<std::vector<BoardCell>> steps = level->loadTutorial();
        const std::vector<TutorialItemEntry> items = level->loadTutorialItem();
        ASSERT_EQ(steps.size(), 1u) << c.x << "," << c.y;
        if (c.kept) {
            EXPECT_EQ(steps[0], (std::vector<BoardCell>{{0, 0}, c.cell, {3, 3}})) << c.x << "," << c.y;
            ASSERT_EQ(items.size(), 1u) << c.x << "," << c.y;
            EXPECT_EQ(items[0].cell, c.cell) << c.x << "," << c.y;
            EXPECT_FALSE(log.contains("off the board")) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(steps[0], (std::vector<BoardCell>{{0, 0}, {3, 3}})) << c.x << "," << c.y;
            EXPECT_TRUE(items.empty()) << c.x << "," << c.y;
            // Both load methods write to this one capture, so a line from either is enough here,
            // whereas a kept point requires silence from both.
            EXPECT_TRUE(log.contains("off the board")) << c.x << "," << c.y;
        }
    }
}

TEST_F(LevelLoad, SeenTutorialsAreLeftOut) {
    // The seen marks are the saved data's, in a store of this test's own.
    hmtest::TempDir dir;
    // The store is a singleton, so it is pointed at a temporary file before anything is written;
    // dir must live until the last access to it.
    eng::UserDefault::getInstance().setFilePath(dir.file("settings.store"));
    eng::UserDefault::getInstance().clear();
    // The marks must be set before the levels are loaded, because loading is when seen tutorials
    // are left out.
    SaveLoadData::saveTutItem(4, true);
    SaveLoadData::saveTutBoosters(7, true);
    auto items = loadLevel("tutorial.tmx", 4);
    auto boosters = loadLevel("load_layers.tmx", 7);
    auto unseen = loadLevel("load_layers.tmx", 8);
    // Cleared before the assertions, so a failing ASSERT, which returns at once, cannot leave the
    // marks behind. It also shows that the loaded levels no longer depend on the store.
    eng::UserDefault::getInstance().clear();
    ASSERT_TRUE(items && boosters && unseen);
    EXPECT_EQ(items->tutUseItemGroup, nullptr);
    EXPECT_TRUE(items->loadTutorialItem().empty());
    // Only the item group is dropped by the item mark; the swipe steps of the same level remain.
    EXPECT_NE(items->tutorialGroup, nullptr);
    EXPECT_EQ(boosters->tutBoosters, "");
    EXPECT_EQ(boosters->tutsBoostersText, "");
    // The same map loaded as level 8 keeps its booster tutorial, so the mark belongs to the level
    // number and not to the map.
    EXPECT_EQ(unseen->tutBoosters, "bomb_s");
}

}  // namespace
