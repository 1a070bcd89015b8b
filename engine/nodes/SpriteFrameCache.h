#pragma once
// Sprite frames by name, loaded from sprite-sheet property lists.
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/SpriteFrame.h"

namespace eng {

// Reads the common sprite-sheet plist: "frames" (formats 0 to 3 as packers write them: frame or
// textureRect, offset or spriteOffset, rotated or textureRotated, sourceSize or spriteSourceSize,
// aliases) and "metadata" (format, textureFileName or realTextureFileName, resolved next to the
// plist). A missing texture, or a frame that is malformed or reaches outside its texture, is
// logged and skipped; the other frames still load.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Returns how many frames were added.
    int addSpriteFramesWithFile(const std::string& plist);
    int addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    int addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The same from a sheet already read; `plist` names it in log lines and in the loaded set.
    int addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when unknown (logged once per name).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    int addFrames(const ValueMap& frames, int format, Texture2D* texture, const std::string& plist);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedFiles_;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
