// PNG decoding and encoding: round trips, premultiplication, and hostile or broken files.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector. The
// braces select the vector's iterator-pair constructor, since these iterators do not convert to
// bytes.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels are held premultiplied: each colour channel is scaled by alpha / 255, so a straight green
// of 255 at alpha 128 becomes 128, while opaque pixels stay as they are.
TEST(Image, DecodesAndPremultiplies) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile(hmtest::fixturePath("render/rgba_2x2.png")));
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.pixelAt(0, 0), packPixel(255, 0, 0, 255));
    EXPECT_EQ(image.pixelAt(1, 0), packPixel(0, 128, 0, 128));  // straight (0, 255, 0, 128)
    EXPECT_EQ(image.pixelAt(0, 1), 0u);                         // transparent blue is no colour at all
    EXPECT_EQ(image.pixelAt(1, 1), packPixel(255, 255, 255, 255));
}

TEST(Image, PngRoundTripKeepsPremultipliedPixels) {
    // No channel exceeds its alpha, as premultiplied pixels require. PNG stores straight colour,
    // so a round trip divides and multiplies again: with rounding to nearest, 50 at alpha 64 is
    // stored as 199 and returns as 50. Low alphas such as 4 are the hardest, as few levels are
    // left.
    const std::vector<Pixel> pixels = {packPixel(255, 0, 0, 255), packPixel(0, 128, 0, 128), 0,
                                       packPixel(50, 25, 0, 64),  packPixel(1, 2, 3, 4),     packPixel(9, 9, 9, 255)};
    Image image;
    ASSERT_TRUE(image.initWithPixels(pixels.data(), 3, 2));
    const std::vector<uint8_t> png = image.encodePng();
    ASSERT_FALSE(png.empty());
    Image back;
    ASSERT_TRUE(back.initWithImageData(png.data(), png.size()));
    ASSERT_EQ(back.getWidth(), 3);
    ASSERT_EQ(back.getHeight(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.getPixels()[i], pixels[size_t(i)]) << i;
}

TEST(Image, SaveAndLoadThroughAFile) {
    hmtest::TempDir dir;
    Image image;
    ASSERT_TRUE(image.initWithSize(5, 3, packPixel(1, 2, 3, 255)));
    ASSERT_TRUE(image.saveToFile(dir.file("out.png")));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("out.png")));
    EXPECT_EQ(back.getWidth(), 5);
    // The last pixel of the 5 x 3 image is checked, so a file cut short in width or height would
    // show.
    EXPECT_EQ(back.pixelAt(4, 2), packPixel(1, 2, 3, 255));
}

// Pairs a file name in the render fixtures with a piece of text that the log must contain when
// loading it fails.
struct BadFile {
    const char* fixture;
    const char* logged;
};

class BrokenPng : public ::testing::TestWithParam<BadFile> {};

// A failed load has three visible effects: it returns false, leaves the image empty and logs a
// reason specific to the stage that refused the file.
TEST_P(BrokenPng, LogsAndStaysEmpty) {
    hmtest::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile(hmtest::fixturePath(std::string("render/") + GetParam().fixture)));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_TRUE(log.contains(GetParam().logged)) << log.joined();
}

// The cases fail at different stages: the file cannot be read, it is not a PNG at all, its
// declared size is refused, or its data does not decode. The script serves as an existing file of
// another kind.
INSTANTIATE_TEST_SUITE_P(Image, BrokenPng,
                         ::testing::Values(BadFile{"truncated.png", "cannot decode"},
                                           BadFile{"bad_crc.png", "cannot decode"},
                                           BadFile{"huge_dimensions.png", "100000 x 100000"},
                                           BadFile{"make_fixtures.py", "is not a PNG"},
                                           BadFile{"missing.png", "cannot read"}));

TEST(Image, RefusesDimensionsBeyondTheLimitBeforeDecoding) {
    // A real 4097 x 1 file: valid, but over the limit.
    Image wide;
    // Since an image of this width cannot even be created, the oversized file is made by encoding
    // the widest allowed image, 4096, and changing its header.
    ASSERT_FALSE(wide.initWithSize(4097, 1));
    std::vector<uint8_t> png = [] {
        Image ok;
        ok.initWithSize(4096, 1, packPixel(0, 0, 0, 255));
        return ok.encodePng();
    }();
    // Patch the declared width in the header to 4097 (the checksum no longer matters: refused first).
    png[16 + 2] = 0x10;
    // The width is a big-endian 32-bit number at byte 16, after the 8-byte signature and the
    // chunk's 4-byte length and 4-byte type. Its last two bytes become 0x10 and 0x01, and 0x1001
    // is 4097.
    png[16 + 3] = 0x01;
    hmtest::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageData(png.data(), png.size(), "patched"));
    // The message tells the cases apart: if decoding had started first, the outdated header
    // checksum could have caused the failure instead of the size.
    EXPECT_TRUE(log.contains("beyond the limit")) << log.joined();
}

TEST(Image, EveryPrefixOfAGoodFileIsRefusedSafely) {
    const std::vector<uint8_t> good = readFile(hmtest::fixturePath("render/rgba_2x2.png"));
    hmtest::LogCapture log;
    // Lengths run from 0, which is empty input, to one byte short of the whole file, so even a
    // missing last byte has to be refused.
    for (size_t n = 0; n < good.size(); ++n) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(good.data(), n)) << n;
    }
}

TEST(Image, SavingToAnUnwritablePlaceFails) {
    hmtest::LogCapture log;
    Image image;
    image.initWithSize(1, 1);
    EXPECT_FALSE(image.saveToFile("/nonexistent-folder/x/y.png"));
    // An image without pixels is refused whatever the path; the case above has a valid image, so
    // there it is the folder that fails.
    EXPECT_FALSE(Image().saveToFile("/tmp/never.png"));
    EXPECT_TRUE(log.contains("Image:"));
}

TEST(TextureCache, SharesOneTexturePerFileAndDropsUnusedOnes) {
    TextureCache& cache = TextureCache::getInstance();
    // The cache is shared by the whole process; emptying it keeps textures loaded by other tests
    // out of the pointer checks.
    cache.removeAllTextures();
    const std::string path = hmtest::fixturePath("render/rgba_2x2.png");
    Texture2D* a = cache.addImage(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage(path), a);
    EXPECT_EQ(cache.getTextureForKey(path), a);
    EXPECT_FALSE(a->isOpaque());
    // This reference is in addition to the cache's own, so the texture counts as used and survives
    // the cleanup. After the release below only the cache holds it, and the next cleanup drops it;
    // the pointer must not be used after that.
    a->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(path), a);  // still held
    a->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(path), nullptr);
}

TEST(TextureCache, MissingOrBrokenFilesGiveNoTexture) {
    hmtest::LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage(hmtest::fixturePath("render/nothing-here.png")), nullptr);
    EXPECT_EQ(cache.addImage(hmtest::fixturePath("render/truncated.png")), nullptr);
    // A failed load leaves no entry behind under its path.
    EXPECT_EQ(cache.getTextureForKey(hmtest::fixturePath("render/truncated.png")), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

// A deferred texture knows its size from the header alone and decodes at its first use: the same
// pixels as an eager one. A file broken past its header loads, then draws nothing (logged).
TEST(TextureCache, DeferredTexturesDecodeAtFirstUse) {
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    const std::string path = hmtest::fixturePath("render/rgba_2x2.png");
    Texture2D* t = cache.addImageDeferred(path);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isDecodePending());
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(t->getContentSize(), Size(2, 2));
    EXPECT_TRUE(t->isDecodePending());  // the size did not decode it
    EXPECT_EQ(cache.addImage(path), t);  // one texture per file, whichever way it was added
    EXPECT_FALSE(t->isOpaque());
    EXPECT_FALSE(t->isDecodePending());
    EXPECT_EQ(t->getImage().pixelAt(1, 0), packPixel(0, 128, 0, 128));
    EXPECT_EQ(t->getPixelsWide(), 2);

    hmtest::LogCapture log;
    EXPECT_EQ(cache.addImageDeferred(hmtest::fixturePath("render/nothing-here.png")), nullptr);
    hmtest::TempDir dir;
    // A good header on a body that does not decode.
    std::vector<uint8_t> bytes = readFile(path);
    ASSERT_GT(bytes.size(), 40u);
    // Forty bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of the next
    // chunk. The 2 x 2 size can therefore be read, but there is no pixel data to decode.
    bytes.resize(40);
    const std::string cut = dir.file("cut.png");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the cache opens it.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Texture2D* broken = cache.addImageDeferred(cut);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getPixelsWide(), 2);
    // Asking for the image is the first use, so the damage shows only here: the texture stays
    // valid and keeps its size, but its image is empty.
    EXPECT_TRUE(broken->getImage().isEmpty());
    EXPECT_TRUE(log.contains("could not be decoded"));
    cache.removeAllTextures();
}

// A cache told to decode at first use reads every added file as a deferred one; told otherwise
// again, it decodes at once as before.
TEST(TextureCache, DecodeAtFirstUseDefersEveryAddedFile) {
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    cache.setDecodeAtFirstUse(true);
    Texture2D* t = cache.addImage(hmtest::fixturePath("render/rgba_2x2.png"));
    // Switched back before the first assertion, so a failure cannot leave the shared cache in this
    // mode. The texture already added stays deferred.
    cache.setDecodeAtFirstUse(false);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isDecodePending());
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_EQ(t->getImage().pixelAt(1, 0), packPixel(0, 128, 0, 128));
    EXPECT_FALSE(t->isDecodePending());
    // Without emptying the cache, the next addImage would return the texture already decoded above
    // and say nothing about eager loading.
    cache.removeAllTextures();
    Texture2D* eager = cache.addImage(hmtest::fixturePath("render/rgba_2x2.png"));
    ASSERT_NE(eager, nullptr);
    EXPECT_FALSE(eager->isDecodePending());
    cache.removeAllTextures();
}

}  // namespace
