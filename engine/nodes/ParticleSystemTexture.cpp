/*
 * Finds the texture for a particle system, trying picture files first and then the picture
 * embedded in the plist. Embedded pictures are decoded from base64, inflated if compressed, and
 * kept in a process-wide map that also holds a generated soft dot. A null result from the loader
 * tells the caller to use that dot. Purging empties the map, and later requests build the textures
 * again.
 */
#include "engine/nodes/ParticleSystemTexture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Inflate.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Decoded embedded pictures and the default dot. Kept here rather than in the texture cache, whose
// keys are file names.
std::unordered_map<std::string, RefPtr<Texture2D>>& madeTextures() {
    // The map's references keep these textures alive between uses, while the functions below hand
    // out plain pointers. Code that holds one beyond a purge needs a reference of its own.
    static std::unordered_map<std::string, RefPtr<Texture2D>> textures;
    return textures;
}

Texture2D* textureFromData(const std::string& imageData, const std::string& sourceName) {
    // Checked before decoding, so oversized text costs no decoding work or memory.
    if (imageData.size() > kMaxParticleImageText) {
        logError("%s: embedded particle picture is too large; using the default dot", sourceName.c_str());
        return nullptr;
    }
    std::string bytes;
    if (!decodeBase64(imageData, bytes) || bytes.empty()) {
        logError("%s: embedded particle picture is not base64; using the default dot", sourceName.c_str());
        return nullptr;
    }
    const bool gzip = bytes.size() >= 2 && uint8_t(bytes[0]) == 0x1F && uint8_t(bytes[1]) == 0x8B;
    // A zlib header has 8 in its low four bits and forms a 16-bit multiple of 31: 0x78 0x9C is
    // 30876, or 31 * 996. A PNG starts with 0x89, whose low bits are 9, so an uncompressed picture
    // skips inflation.
    const bool zlib = bytes.size() >= 2 && (uint8_t(bytes[0]) & 0x0F) == 8 &&
                      ((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1])) % 31 == 0;
    if (gzip || zlib) {
        std::string inflated;
        ZlibError failure;
        // The output needs its own bound because a small compressed input can expand enormously.
        if (!inflateBounded(bytes, Compression::ZlibOrGzip, kMaxParticleImageBytes, inflated, failure)) {
            logError("%s: embedded particle picture does not inflate; using the default dot", sourceName.c_str());
            return nullptr;
        }
        bytes.swap(inflated);
    }
    Image image;
    if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sourceName)) {
        logError("%s: embedded particle picture is not a PNG; using the default dot", sourceName.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create();
    texture->initWithImage(std::move(image));
    return texture;
}

}  // namespace

Texture2D* loadParticleTexture(const std::string& fileName, const std::string& imageData, const std::string& baseDir,
                               const std::string& sourceName) {
    FileUtils& files = FileUtils::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    if (!fileName.empty()) {
        // Plain concatenation, so a non-empty baseDir must end with its separator.
        const std::string beside = files.isAbsolutePath(fileName) ? fileName : baseDir + fileName;
        if (files.isFileExist(beside)) {
            if (Texture2D* t = cache.addImage(beside)) return t;
        }
        // The bare name is tried only without embedded data, so a like-named file elsewhere cannot
        // replace the plist's own picture.
        if (imageData.empty() && files.isFileExist(fileName)) {
            if (Texture2D* t = cache.addImage(fileName)) return t;
        }
    }
    if (!imageData.empty()) {
        // Keyed by the file and name, so every system of one effect shares one decoded picture.
        const std::string key = baseDir + (fileName.empty() ? sourceName : fileName);
        auto& made = madeTextures();
        if (auto it = made.find(key); it != made.end()) return it->second.get();
        Texture2D* t = textureFromData(imageData, sourceName);
        // Failures are not stored, so the next system with this key decodes and logs again.
        if (t) made[key] = t;
        return t;
    }
    if (!fileName.empty()) logError("%s: particle texture \"%s\" not found; using the default dot", sourceName.c_str(),
                                    fileName.c_str());
    return nullptr;
}

Texture2D* particleDefaultTexture() {
    static const char* key = "\x01" "default-dot";  // no file name starts with a control character
    auto& made = madeTextures();
    if (auto it = made.find(key); it != made.end()) return it->second.get();
    constexpr int kSize = 16;
    Image image;
    image.initWithSize(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres on a -1 to 1 scale: column 0 gives -0.9375. The four middle
            // pixels lie about 0.088 from the centre and get alpha 232, while the corners lie
            // beyond 1 and clamp to 0.
            const float dx = (x + 0.5f - kSize / 2.f) / (kSize / 2.f), dy = (y + 0.5f - kSize / 2.f) / (kSize / 2.f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const uint32_t a = uint32_t(std::lround(255.f * std::clamp(1.f - d, 0.f, 1.f)));
            // Alpha is repeated in all channels because white premultiplied by its alpha equals
            // that alpha.
            image.getPixels()[y * kSize + x] = packPixel(a, a, a, a);
        }
    }
    Texture2D* t = Texture2D::create();
    t->initWithImage(std::move(image));
    made[key] = t;
    return t;
}

void purgeParticleTextures() { madeTextures().clear(); }

}  // namespace eng
