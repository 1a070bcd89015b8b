// Sprite-sheet plists in every packer format, and sheets that are broken.
#include <gtest/gtest.h>

#include "engine/nodes/SpriteFrameCache.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// Loads sprite-sheet plists into the shared frame cache and checks which frames come out, with
// what geometry, and what is logged for the rest. The cache is a singleton, so the fixture empties
// it before and after each test; otherwise frames left by one sheet could satisfy lookups meant
// for another. The parameterized suite runs the same expectations over four sheets, and the plain
// tests cover bad entries, aliases and files that fail to load.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteFrameCache::getInstance().removeSpriteFrames(); }
    void TearDown() override { SpriteFrameCache::getInstance().removeSpriteFrames(); }
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

struct SheetCase {
    const char* plist;
    int frames;          // frames that load
    bool hasRotatedBar;  // format 1 and 0 sheets have no rotated frame
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from Test and
// a second Test base would make the class ambiguous.
class SpriteSheetFormats : public SpriteFrameCacheTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SpriteSheetFormats, ReadsFramesOffsetsRotationAndSourceSizes) {
    hmtest::LogCapture log;
    const SheetCase& c = GetParam();
    EXPECT_EQ(cache.addSpriteFramesWithFile(hmtest::fixturePath(std::string("nodes/") + c.plist)), c.frames);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(hmtest::fixturePath(std::string("nodes/") + c.plist)));

    SpriteFrame* red = cache.getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 2, 2));
    EXPECT_FALSE(red->isRotated());
    ASSERT_NE(red->getTexture(), nullptr);
    EXPECT_EQ(red->getTexture()->getPixelsWide(), 8);

    SpriteFrame* trim = cache.getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trim->getOriginalSize(), Size(6, 4));

    SpriteFrame* bar = cache.getSpriteFrameByName("bar.png");
    // The pointer is compared with the expectation first, so a sheet without the bar still checks
    // that the lookup gives null, and the block below is entered only when there is a frame to
    // read.
    EXPECT_EQ(bar != nullptr, c.hasRotatedBar);
    if (bar) {
        EXPECT_TRUE(bar->isRotated());
        // The rect keeps the upright size, 3 x 1, although the turned frame occupies 1 x 3 texels
        // of the sheet.
        EXPECT_EQ(bar->getRect(), Rect(2, 0, 3, 1));
    }
    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SpriteFrameCache, SpriteSheetFormats,
                         ::testing::Values(SheetCase{"sheet0.plist", 2, false}, SheetCase{"sheet1.plist", 2, false},
                                           SheetCase{"sheet2.plist", 3, true}, SheetCase{"sheet3.plist", 3, true}));

TEST_F(SpriteFrameCacheTest, SkipsFramesOutsideTheTextureOrMalformedWithALogLine) {
    hmtest::LogCapture log;
    // Red, trim and bar make up the 3. A bad entry is dropped on its own and does not stop the
    // rest of the sheet from loading.
    EXPECT_EQ(cache.addSpriteFramesWithFile(hmtest::fixturePath("nodes/sheet2.plist")), 3);
    EXPECT_TRUE(log.contains("\"outside.png\"")) << log.joined();
    EXPECT_TRUE(log.contains("outside its 8 x 4 texture"));
    EXPECT_TRUE(log.contains("\"bad.png\"") && log.contains("malformed"));
    EXPECT_FALSE(cache.hasSpriteFrame("bad.png"));
}

TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrame) {
    cache.addSpriteFramesWithFile(hmtest::fixturePath("nodes/sheet3.plist"));
    // Compares pointers: the alias has to lead to the same frame object, not to an equal copy. It
    // also adds nothing to the load count, which is 3 for this sheet.
    EXPECT_EQ(cache.getSpriteFrameByName("crimson.png"), cache.getSpriteFrameByName("red.png"));
}

TEST_F(SpriteFrameCacheTest, MissingTextureOrSheetAddsNothing) {
    hmtest::LogCapture log;
    EXPECT_EQ(cache.addSpriteFramesWithFile(hmtest::fixturePath("nodes/missing_texture.plist")), 0);
    EXPECT_TRUE(log.contains("nowhere.png")) << log.joined();
    EXPECT_EQ(cache.addSpriteFramesWithFile(hmtest::fixturePath("nodes/no_such_sheet.plist")), 0);
    EXPECT_EQ(cache.addSpriteFramesWithFile(hmtest::fixturePath("render/rgba_2x2.png")), 0);  // not a plist
    // Checked after all three failed loads, so none of them may leave a partial set of frames
    // behind.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getSpriteFrameByName("red.png"), nullptr);
}

}  // namespace
