#pragma once
// Textures loaded once per file and shared by every sprite that draws them.
#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace eng {

// Keyed by full path, so two names of one file give one texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture of the file (a packaged name or a full path), loading it on first use;
    // nullptr, with a log line, when the file is missing or not a usable PNG.
    Texture2D* addImage(const std::string& path);
    // The same, but only the PNG's header is read now: the pixels are decoded at their first use
    // (sprite sheets listed at start-up). A file already cached is returned as it is.
    Texture2D* addImageDeferred(const std::string& path);
    // Adds a texture made in code under a key of its own choosing (retained by the cache).
    void addTexture(const std::string& key, Texture2D* texture);
    // The texture known under the full path (or key), nullptr when not loaded. Never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    // Every file added from now on is read as addImageDeferred reads it: a host that draws
    // nothing (the level bot) then never decodes, nor holds, pixels it does not use.
    void setDecodeAtFirstUse(bool on) { decodeAtFirstUse_ = on; }

    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    Texture2D* add(const std::string& path, bool deferred);
    std::unordered_map<std::string, Texture2D*> textures_;
    bool decodeAtFirstUse_ = false;
};

}  // namespace eng
