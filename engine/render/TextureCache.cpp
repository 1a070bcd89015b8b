/*
 * Keeps one reference to each loaded texture in a map. A request is turned into a key, looked up,
 * and only on a miss read from disk, either in full or just its header. Removing an entry releases
 * the cache's reference, so a texture still held elsewhere outlives it.
 */
#include "engine/render/TextureCache.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& path) const {
    FileUtils& files = FileUtils::getInstance();
    if (files.isAbsolutePath(path)) return path;
    return files.fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) { return add(path, decodeAtFirstUse_); }
Texture2D* TextureCache::addImageDeferred(const std::string& path) { return add(path, true); }

namespace {

// The width and height from a PNG's header, reading only its first bytes.
bool pngHeaderSize(const std::string& fullPath, int* width, int* height) {
    std::ifstream in(fullPath, std::ios::binary);
    uint8_t header[33] = {};
    // A file too short to fill the buffer fails here.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    return Image::readPngSize(header, sizeof header, width, height) && *width <= Image::kMaxDimension &&
           *height <= Image::kMaxDimension;
}

}  // namespace

// The returned texture belongs to the cache; a caller that needs it beyond its removal must retain
// it.
Texture2D* TextureCache::add(const std::string& path, bool deferred) {
    if (path.empty()) return nullptr;
    const std::string key = keyFor(path);
    if (key.empty()) {
        logError("TextureCache: image \"%s\" not found", path.c_str());
        return nullptr;
    }
    // A hit ignores deferred, so addImage may return a texture whose pixels are still undecoded.
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    auto* texture = new Texture2D();
    int w = 0, h = 0;
    if (deferred) {
        if (!pngHeaderSize(key, &w, &h) || !texture->initWithDeferredFile(key, w, h)) {
            logError("Image: \"%s\" is not a usable PNG", key.c_str());
            // Nothing was stored in the map, so a later request tries the file again.
            texture->release();
            return nullptr;
        }
    } else {
        Image image;
        if (!image.initWithImageFile(key) || !texture->initWithImage(std::move(image))) {
            texture->release();
            return nullptr;
        }
    }
    texture->setPath(key);
    textures_[key] = texture;  // the cache keeps the creator's reference
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture || key.empty()) return;
    // Retained before the old entry goes: if this same texture is already under the key, removing
    // it first could release its last reference.
    texture->retain();
    removeTextureForKey(key);
    texture->setPath(key);
    textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // A packaged name of an already loaded file.
        if (!FileUtils::getInstance().isAbsolutePath(key)) {
            const std::string full = FileUtils::getInstance().fullPathForFilename(key);
            it = full.empty() ? textures_.end() : textures_.find(full);
        }
        if (it == textures_.end()) return nullptr;
    }
    return it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means only the cache's own reference is left.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // Matches the exact key, without the file lookup in getTextureForKey, so a loaded file must be
    // named by its full path.
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

}  // namespace eng

