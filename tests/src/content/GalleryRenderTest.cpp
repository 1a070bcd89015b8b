// The packaged art seen through the game's own renderer: every frame and loose picture draws at
// its own size exactly the texels its file holds, and a level's board shows a pet in every cell
// that holds one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "src/board/Level.h"
#include "src/board/Tile1.h"
#include "src/shell/AppDelegate.h"
#include "src/game/MainGame.h"
#include "support/Fixtures.h"
#include "tools/gallery/BoardShot.h"
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/GalleryArt.h"

using namespace eng;

namespace {

// The real start-up (view, design resolution, search paths, sheets, profile) without a level.
class GalleryRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        host_ = std::make_unique<HeadlessHost>(app_);
        ASSERT_TRUE(host_->launch());
    }
    void TearDown() override {
        host_.reset();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }

    static AppDelegate::Options startUp() {
        AppDelegate::Options options;
        options.level = AppDelegate::kNoScene;
        options.seed = 7;
        return options;
    }
    AppDelegate app_{startUp()};
    std::unique_ptr<HeadlessHost> host_;
};

std::string notesPath() { return hmtest::resourcePath("../docs/content-art.md"); }

// The numbers of "{90,90}" or "{{2,2},{90,90}}".
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// What the files themselves say a picture is, read apart from the engine's loaders: the sheet's
// texture and the frame's rectangle, or the loose file's own pixels.
struct Expected {
    std::shared_ptr<Image> texture;  // the sheet's texture or the loose picture, premultiplied
    int x = 0, y = 0, width = 0, height = 0;
    bool plain = true;  // neither rotated nor trimmed: the drawing must equal the texels
};

class ExpectedPictures {
public:
    bool lookUp(const gallery::ArtEntry& entry, Expected* out) {
        if (entry.isFile()) {
            out->texture = imageOf(entry.name);
            out->width = out->texture->getWidth();
            out->height = out->texture->getHeight();
            return !out->texture->isEmpty();
        }
        const ValueMap& sheet = sheetOf(entry.source);
        const auto frames = sheet.find("frames");
        if (frames == sheet.end()) return false;
        const auto frame = frames->second.asValueMap().find(entry.name);
        if (frame == frames->second.asValueMap().end()) return false;
        const ValueMap& info = frame->second.asValueMap();
        auto text = [&](const char* key) {
            const auto it = info.find(key);
            return it == info.end() ? std::string() : it->second.asString();
        };
        const std::vector<float> rect = numbersOf(text("frame"));
        const std::vector<float> source = numbersOf(text("sourceSize"));
        if (rect.size() != 4 || source.size() != 2) return false;
        out->x = int(rect[0]), out->y = int(rect[1]);
        out->width = int(source[0]), out->height = int(source[1]);
        out->plain = text("rotated") != "true" && int(rect[2]) == out->width && int(rect[3]) == out->height;
        out->texture = imageOf(textureOf(entry.source));
        return !out->texture->isEmpty();
    }

private:
    const ValueMap& sheetOf(const std::string& plist) {
        auto it = sheets_.find(plist);
        if (it == sheets_.end()) it = sheets_.emplace(plist, Plist::readDictionaryFile(hmtest::resourcePath(plist))).first;
        return it->second;
    }
    std::string textureOf(const std::string& plist) {
        const ValueMap& sheet = sheetOf(plist);
        const auto meta = sheet.find("metadata");
        const std::string folder = plist.substr(0, plist.rfind('/') + 1);
        if (meta != sheet.end()) {
            const auto name = meta->second.asValueMap().find("textureFileName");
            if (name != meta->second.asValueMap().end()) return folder + name->second.asString();
        }
        return plist.substr(0, plist.rfind('.')) + ".png";
    }
    // Each sheet's texture is decoded once.
    std::shared_ptr<Image> imageOf(const std::string& file) {
        std::shared_ptr<Image>& image = images_[file];
        if (!image) {
            image = std::make_shared<Image>();
            image->initWithImageFile(hmtest::resourcePath(file));
        }
        return image;
    }
    std::map<std::string, ValueMap> sheets_;
    std::map<std::string, std::shared_ptr<Image>> images_;
};

// The sprite alone on a transparent target of its own size, its bottom-left corner at the origin.
Image drawAlone(Sprite* sprite) {
    const Size size = sprite->getContentSize();
    RefPtr<RenderTexture> target(RenderTexture::create(int(std::ceil(size.width)), int(std::ceil(size.height))));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(0, 0);
    target->beginWithClear(0, 0, 0, 0);
    target->render(sprite);
    target->end();
    return target->newImage();
}

TEST_F(GalleryRenderTest, EveryPictureDrawsItsOwnTexelsAtItsSize) {
    const std::vector<gallery::ArtEntry> entries = gallery::allArt(notesPath());
    // The three sheets hold over 200 frames; the notes list more than a dozen loose pictures.
    ASSERT_GT(entries.size(), 200u);
    int loose = 0;
    ExpectedPictures files;
    for (const gallery::ArtEntry& entry : entries) {
        SCOPED_TRACE(entry.source + " " + entry.name);
        loose += entry.isFile();
        Expected expected;
        ASSERT_TRUE(files.lookUp(entry, &expected));
        RefPtr<Sprite> sprite(gallery::spriteFor(entry));
        ASSERT_EQ(sprite->getContentSize(), Size(float(expected.width), float(expected.height)));
        const Image drawn = drawAlone(sprite.get());
        ASSERT_EQ(drawn.getWidth(), expected.width);
        ASSERT_EQ(drawn.getHeight(), expected.height);

        // Row by row: the debug build with sanitizers is slow per pixel, and the pictures are large.
        bool visible = false;
        int wrongRows = 0;
        for (int y = 0; y < drawn.getHeight(); ++y) {
            const Pixel* row = drawn.getPixels() + size_t(y) * drawn.getWidth();
            if (expected.plain) {
                const Pixel* texels = expected.texture->getPixels() +
                                      size_t(expected.y + y) * expected.texture->getWidth() + expected.x;
                wrongRows += std::memcmp(row, texels, sizeof(Pixel) * drawn.getWidth()) != 0;
            }
            for (int x = 0; !visible && x < drawn.getWidth(); ++x) visible = pixelA(row[x]) != 0;
        }
        EXPECT_TRUE(visible) << "draws nothing";
        EXPECT_EQ(wrongRows, 0) << "rows that differ from the picture's own texels";
        AutoreleasePool::getInstance().clear();
    }
    EXPECT_GE(loose, 10);
}

// Level 30 has stumps and fences; level 80 the most kinds of obstacles (holes, mud, stumps, both
// chains, fences).
class GalleryBoardTest : public GalleryRenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(GalleryBoardTest, ShowsAPetInEveryCellThatHoldsOne) {
    SceneRenderer renderer;
    gallery::BoardShot shot;
    ASSERT_TRUE(shot.open(*host_, GetParam()));
    shot.hideOverlays();
    // Chains and barriers are drawn over the pets; without them the centre shows the pet or the floor.
    shot.game()->getFrontLayer()->setVisible(false);
    const Image withPets = shot.draw(renderer);
    shot.setPetsVisible(false);
    const Image floorOnly = shot.draw(renderer);
    ASSERT_EQ(withPets.getWidth(), 720);
    ASSERT_EQ(withPets.getHeight(), 960);

    const Level& level = *shot.game()->getLevel();
    int petCells = 0;
    for (int col = 0; col < level.width; ++col) {
        for (int row = 0; row < level.height; ++row) {
            const Tile1* tile = level.tileAt(col, row);
            if (!tile || !tile->containPet()) continue;
            ++petCells;
            SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(row));
            EXPECT_NE(level.petAt(col, row), nullptr);
            const Vec2 centre = shot.cellCentrePixel(col, row);
            const int x = int(centre.x), y = int(centre.y);
            ASSERT_TRUE(x >= 0 && x < 720 && y >= 0 && y < 960);
            const Pixel pet = withPets.pixelAt(x, y), floor = floorOnly.pixelAt(x, y);
            const int difference = std::abs(int(pixelR(pet)) - int(pixelR(floor))) +
                                   std::abs(int(pixelG(pet)) - int(pixelG(floor))) +
                                   std::abs(int(pixelB(pet)) - int(pixelB(floor)));
            EXPECT_GT(difference, 30) << "the cell's centre shows the empty floor's colour";
        }
    }
    EXPECT_GT(petCells, 40);
}

INSTANTIATE_TEST_SUITE_P(Levels, GalleryBoardTest, ::testing::Values(30, 80));

TEST(GalleryPagePath, NumbersPagesOnlyWhenThereAreSeveral) {
    struct Case {
        const char* out;
        int page, count;
        const char* path;
    };
    const Case cases[] = {
        {"out.png", 0, 1, "out.png"},
        {"out.png", 0, 3, "out-1.png"},
        {"build/art/sheet.png", 2, 3, "build/art/sheet-3.png"},
        {"build.v2/sheet", 1, 2, "build.v2/sheet-2.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::pagePath(c.out, c.page, c.count), c.path) << c.out;
}

}  // namespace
