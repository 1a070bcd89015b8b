/*
 * Turns sprite-sheet property lists into frames that are looked up by name through one shared
 * cache. The file overloads feed one another: the plist-only form works out the picture's path,
 * the next obtains the texture, the last reads the dictionary. They end in
 * addSpriteFramesWithDictionary, which checks the format before addFrames builds and stores the
 * frames. Loading does not test whether a sheet is in already, so a caller who wants to avoid a
 * second read asks isSpriteFramesWithFileLoaded first.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// The numbers of "{{x,y},{w,h}}", "{x,y}" and the like; false unless exactly `count` numbers.
bool parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and blanks are plain separators, so nesting is not checked:
        // "{{2,4},{30,16}}" and "2 4 30 16" both give 2, 4, 30, 16.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') { ++p; continue; }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, so stray text fails. The count test
        // refuses a surplus number before it is written past the end of out.
        if (end == p || found == count) return false;
        out[found++] = v;
        p = end;
    }
    // Too few numbers fail here, an empty string included; out may be partly filled by then, which
    // is why the callers parse into a local array.
    return found == count;
}

bool parseRect(const Value& v, Rect* r) {
    float n[4];
    if (!parseNumbers(v.asString(), n, 4)) return false;
    *r = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parseVec2(const Value& v, Vec2* p) {
    float n[2];
    if (!parseNumbers(v.asString(), n, 2)) return false;
    *p = Vec2(n[0], n[1]);
    return true;
}

// A size is written as a pair like a point, "{w,h}", so the Vec2 parser serves for both.
bool parseSize(const Value& v, Size* s) {
    Vec2 p;
    if (!parseVec2(v, &p)) return false;
    *s = Size(p.x, p.y);
    return true;
}

// The result refers into the map or to the shared Value::Null, so the map must outlive it. Giving
// Null for a missing key lets lookups be chained without a test at each step.
const Value& member(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a
// bare name gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    if (full.empty()) {
        logError("SpriteFrameCache: sprite sheet \"%s\" not found", plist.c_str());
        return 0;
    }
    const ValueMap dict = Plist::readDictionaryFile(full);
    const ValueMap& metadata = member(dict, "metadata").asValueMap();
    std::string textureName = member(metadata, "realTextureFileName").asString();
    // textureFileName counts only when realTextureFileName yields an empty string.
    if (textureName.empty()) textureName = member(metadata, "textureFileName").asString();
    std::string texturePath;
    if (!textureName.empty()) {
        texturePath = FileUtils::getInstance().isAbsolutePath(textureName) ? textureName : folderOf(full) + textureName;
    } else {
        // No metadata: the picture of the same name.
        const size_t dot = full.find_last_of('.');
        // Only the extension is exchanged: "ui/menu.plist" leads to "ui/menu.png".
        texturePath = (dot == std::string::npos ? full : full.substr(0, dot)) + ".png";
    }
    // Hands on the name as the caller wrote it, not the full path, because that spelling becomes
    // the key in loadedFiles_.
    return addSpriteFramesWithFile(plist, texturePath);
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Only the picture's header now: its pixels are decoded when a frame of it is first drawn.
    Texture2D* texture = TextureCache::getInstance().addImageDeferred(textureFile);
    // Stopping here leaves loadedFiles_ untouched, so the sheet does not count as loaded and can
    // be tried again.
    if (!texture) {
        logError("SpriteFrameCache: the texture \"%s\" of \"%s\" cannot be loaded; no frames added", textureFile.c_str(),
                 plist.c_str());
        return 0;
    }
    return addSpriteFramesWithFile(plist, texture);
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) return 0;
    const std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    if (full.empty()) {
        logError("SpriteFrameCache: sprite sheet \"%s\" not found", plist.c_str());
        return 0;
    }
    return addSpriteFramesWithDictionary(Plist::readDictionaryFile(full), texture, plist);
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& plist) {
    if (!texture) return 0;
    const ValueMap& frames = member(dict, "frames").asValueMap();
    if (frames.empty()) {
        logError("SpriteFrameCache: \"%s\" holds no frames", plist.c_str());
        return 0;
    }
    const int format = member(member(dict, "metadata").asValueMap(), "format").asInt();
    // Must come before addFrames, whose last branch treats whatever is not 0, 1 or 2 as format 3.
    if (format < 0 || format > 3) {
        logError("SpriteFrameCache: \"%s\" has unknown format %d; no frames added", plist.c_str(), format);
        return 0;
    }
    const int added = addFrames(frames, format, texture, plist);
    // Recorded even when addFrames skipped every frame, so "loaded" means the sheet was processed,
    // not that it gave frames. Queries must use the same spelling of plist.
    loadedFiles_.insert(plist);
    return added;
}

int SpriteFrameCache::addFrames(const ValueMap& frames, int format, Texture2D* texture, const std::string& plist) {
    int added = 0;
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        bool ok = true;
        std::vector<std::string> aliases;
        if (format == 0) {
            rect = Rect(member(f, "x").asFloat(), member(f, "y").asFloat(), member(f, "width").asFloat(),
                        member(f, "height").asFloat());
            offset = Vec2(member(f, "offsetX").asFloat(), member(f, "offsetY").asFloat());
            original = Size(std::abs(member(f, "originalWidth").asFloat()), std::abs(member(f, "originalHeight").asFloat()));
            // Without a usable original size the frame counts as untrimmed and takes the size of
            // its rectangle. Signs were dropped above, so -64 reads as 64 and only zero leads
            // here.
            if (original.width <= 0 || original.height <= 0) original = rect.size;
        } else if (format == 1 || format == 2) {
            // Rectangle and offset are required, while the source size below may be missing or
            // unreadable and then falls back to the rectangle's size.
            ok = parseRect(member(f, "frame"), &rect) && parseVec2(member(f, "offset"), &offset);
            if (!parseSize(member(f, "sourceSize"), &original)) original = rect.size;
            if (format == 2) rotated = member(f, "rotated").asBool();
        } else {
            ok = parseRect(member(f, "textureRect"), &rect);
            // A spriteSize, when present, replaces the size in textureRect: "{{10,20},{0,0}}" with
            // "{32,48}" gives a 32 x 48 rectangle at (10, 20). If it is present but unreadable,
            // the frame is dropped.
            if (ok && !member(f, "spriteSize").isNull()) {
                Size size;
                ok = parseSize(member(f, "spriteSize"), &size);
                rect.size = size;
            }
            ok = ok && parseVec2(member(f, "spriteOffset"), &offset);
            // Has to follow the spriteSize step, so that the fallback takes the final size of the
            // rectangle.
            if (!parseSize(member(f, "spriteSourceSize"), &original)) original = rect.size;
            rotated = member(f, "textureRotated").asBool();
            for (const Value& alias : member(f, "aliases").asValueVector()) aliases.push_back(alias.asString());
        }
        if (!ok) {
            logError("SpriteFrameCache: frame \"%s\" of \"%s\" is malformed; skipped", name.c_str(), plist.c_str());
            continue;
        }
        RefPtr<SpriteFrame> frame(SpriteFrame::createWithTexture(texture, rect, rotated, offset, original));
        if (!frame->fitsTexture()) {
            logError("SpriteFrameCache: frame \"%s\" of \"%s\" lies outside its %d x %d texture; skipped", name.c_str(),
                     plist.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        // A frame of the same name from an earlier sheet is replaced, so size() can grow by less
        // than the returned count.
        frames_[name] = frame;
        for (const std::string& alias : aliases) {
            // An alias shares the frame object rather than copying it, and is not counted in
            // added.
            if (!alias.empty()) frames_[alias] = frame;
        }
        ++added;
    }
    return added;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    // The cache keeps its own reference; a caller who needs the frame beyond its removal from the
    // cache must retain it.
    if (it != frames_.end()) return it->second.get();
    // insert reports true only the first time a name goes in, which keeps a lookup made every
    // frame from flooding the log.
    if (reportedMissing_.insert(name).second) logWarning("SpriteFrameCache: no frame \"%s\"", name.c_str());
    return nullptr;
}

// Removes this one name: aliases still hold the frame, and its sheet still counts as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
    reportedMissing_.clear();
}

}  // namespace eng
