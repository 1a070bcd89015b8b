// The tiled-map node: layers drawn with their tileset picture and every flip bit, properties and
// object groups as the map code reads them, bad files.
#include <gtest/gtest.h>

#include "engine/formats/TmxLoader.h"
#include "engine/nodes/NodesTestUtil.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/render/RenderTestUtil.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;
using nodestest::colorName;

namespace {
// Loads a small map of 3 x 2 cells, each 2 x 2 pixels, and checks both what it draws and what its
// layers, properties and object groups report. Drawing is compared as text through colorName, with
// cells flipped, scrolled and cut by the canvas edge. Cell coordinates count rows from the top,
// while node positions count y from the bottom, and several expected values rest on that
// difference. The remaining tests load a packaged map and cover a missing map file and a missing
// tileset picture.
const std::string kMap = hmtest::fixturePath("nodes/tiled_map.tmx");
}

TEST(TiledMapTest, DrawsEveryCellWithItsFlips) {
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(2, 2));
    EXPECT_EQ(map->getContentSize(), Size(6, 4));
    hmtest::Canvas canvas(6, 4);
    // Tile 1 is "RG" over "BW". Flipped horizontally it is "GR" over "WB", vertically "BW" over
    // "RG", and diagonally, with rows and columns swapped, "RB" over "GW".
    map->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // Row 1: plain, flipped horizontally, tile 2. Row 2: flipped vertically, flipped diagonally, empty.
    EXPECT_EQ(canvas.map(colorName),
              "RGGRWW\n"
              "BWWB.R\n"
              "BWRB..\n"
              "RGGW..\n");
}

TEST(TiledMapTest, ScrolledMapDrawsTheCellsInView) {
    // Culling must keep every cell that reaches the target: moved left and down by one tile, the
    // top-right four cells show.
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    map->setPosition(-2, -2);
    hmtest::Canvas canvas(4, 2);
    map->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.map(colorName),
              "GRWW\n"
              "WB.R\n");
    // Not a multiple of the tile size: the canvas shows map columns 3 to 5, so its left edge cuts
    // the middle cells in half, and its top edge cuts the upper row. Culling by whole cells would
    // lose these halves.
    map->setPosition(-3, 1);
    hmtest::Canvas shifted(3, 4);
    map->visit(shifted.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(shifted.map(colorName),
              "B.R\n"
              "B..\n"
              "W..\n"
              "...\n");
}

TEST(TiledMapTest, LayersGidsAndProperties) {
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    TMXLayer* ground = map->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(map->getLayer("sky"), nullptr);
    EXPECT_EQ(ground->getLayerSize(), Size(3, 2));
    uint32_t flags = 0;
    // The returned number is the bare tile; the flip bits come back separately through the flags
    // pointer, which may be left out as in the calls below.
    EXPECT_EQ(ground->getTileGIDAt(Vec2(1, 0), &flags), 1u);
    EXPECT_EQ(flags, TmxFlip::Horizontal);
    EXPECT_EQ(ground->getTileGIDAt(Vec2(2, 0)), 2u);
    // A cell outside the 3 x 2 layer answers 0, the same as an empty one.
    EXPECT_EQ(ground->getTileGIDAt(Vec2(5, 5)), 0u);
    // Row 0 is the upper of two rows, so its bottom edge is at (2 - 1 - 0) x 2 = 2, and column 1
    // starts at 1 x 2 = 2.
    EXPECT_EQ(ground->getPositionAt(Vec2(1, 0)), Vec2(2, 2));
    EXPECT_EQ(map->getProperty("page").asInt(), 7);
    EXPECT_TRUE(map->getProperty("missing").isNull());
    ground->setTileGID(2, Vec2(0, 0));
    EXPECT_EQ(ground->getTileGIDAt(Vec2(0, 0)), 2u);
}

TEST(TiledMapTest, ObjectGroupsGiveTheMapCodeItsPolyline) {
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    TMXObjectGroup* group = map->getObjectGroup("button");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(map->getObjectGroup("nothing"), nullptr);
    const ValueMap chart = group->getObject("chart");
    EXPECT_EQ(chart.at("x").asInt(), 1);
    EXPECT_EQ(chart.at("y").asInt(), 1);  // 4 - 3: y up from the bottom edge
    const ValueVector& points = chart.at("polylinePoints").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].asValueMap().at("x").asInt(), 2);
    EXPECT_EQ(points[1].asValueMap().at("y").asInt(), -1);
    EXPECT_TRUE(group->getObject("nobody").empty());
}

TEST(TiledMapTest, PackagedMapPageDrawsWithoutFaults) {
    TMXTiledMap* map = TMXTiledMap::create(hmtest::resourcePath("levels/map1.tmx"));
    // Only a non-empty size is checked and no pixels are compared, so the map's artwork can change
    // without breaking this test.
    EXPECT_GT(map->getMapSize().width, 0);
    hmtest::Canvas canvas(64, 64);
    map->visit(canvas.renderer, AffineTransform::IDENTITY, true);
}

TEST(TiledMapTest, ABadFileGivesAnEmptyNode) {
    hmtest::LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create("levels/no_such_map.tmx");
    // create() returns a node even when the file cannot be loaded, with no children and no layers,
    // so the failure shows in the log and in null lookups.
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.contains("no_such_map.tmx"));
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_EQ(map->getLayer("ground"), nullptr);
    // A tileset picture that is missing: the layer draws nothing, no crash.
    TmxMap data = TmxLoader::loadFile(kMap);
    ASSERT_FALSE(data.empty());
    // Only the picture path is changed after loading, so the layer still has its cells and the
    // blank result comes from the missing picture alone.
    data.tilesets[0].image = hmtest::fixturePath("nodes/no_such_tiles.png");
    TMXTiledMap* blank = TMXTiledMap::createWithMap(data);
    hmtest::Canvas canvas(6, 4);
    blank->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.map(colorName), "......\n......\n......\n......\n");
}
