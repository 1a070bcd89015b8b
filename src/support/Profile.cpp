/*
 * Turns a profile dictionary into graphics that callers fetch by short key. loadProfile reads the
 * file and hands it to loadProfileDictionary, which fills the maps and the engine's animation
 * cache. Nested groups are flattened by appending each level's key to the one above, and joinKey
 * rebuilds the same flat key for a lookup. Frames come from the sprite frame cache, so the sheets
 * must be there before loading; a layout builder or armature sink must be set by then too.
 */
#include "src/support/Profile.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"
#include "src/support/Kit.h"

namespace {
const char* const kSections[] = {"Animations", "SpriteFrame", "PlistParticle", "Armature", "Csb"};

// Returns a reference into `map`, or to the shared Null value, without inserting; it must not
// outlive the map.
const eng::Value& member(const eng::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? eng::Value::Null : it->second;
}

// True for an empty map as well, which is why loadAnimationEntry tests for emptiness first.
bool allDictionaries(const eng::ValueMap& map) {
    return std::all_of(map.begin(), map.end(),
                       [](const auto& entry) { return entry.second.getType() == eng::Value::Type::MAP; });
}

eng::SpriteFrame* cachedFrame(const std::string& name) {
    return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}
}  // namespace

Profile* Profile::getInstance() {
    static Profile* instance = new Profile();  // process-wide, never destroyed
    return instance;
}

std::string Profile::joinKey(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view part : parts) {
        // Ends the key at the first empty part: ("a", "", "b") gives "a", not "ab".
        if (part.empty()) break;
        key.append(part);
    }
    return key;
}

// Scans left to right and copies what it does not expand. With 3, "a%d_%d%%" becomes "a3_%d%": the
// second %d stays as text, and so does a width form such as %02d.
std::string Profile::frameName(const std::string& pattern, int number) {
    std::string name;
    bool expanded = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                name += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 'd' && !expanded) {
                name += std::to_string(number);
                expanded = true;
                ++i;
                continue;
            }
        }
        name += pattern[i];
    }
    return name;
}

bool Profile::loadProfile(const std::string& path) {
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        eng::logError("Profile: %s not found; no graphics keys loaded", path.c_str());
        return false;
    }
    return loadProfileDictionary(eng::Plist::readDictionaryFile(full), path);
}

// The sections are checked before the first entry is loaded, so a rejected dictionary changes
// nothing. After that a bad animation or frame entry is logged and skipped, and the result is
// still true. A second load adds to the first and overwrites equal keys.
bool Profile::loadProfileDictionary(const eng::ValueMap& root, const std::string& source) {
    for (const char* section : kSections) {
        if (member(root, section).getType() != eng::Value::Type::MAP) {
            eng::logError("Profile %s: section \"%s\" is missing or not a dictionary; profile not loaded",
                          source.c_str(), section);
            return false;
        }
    }
    for (const auto& [name, entry] : member(root, "Animations").asValueMap()) {
        if (entry.getType() == eng::Value::Type::MAP) loadAnimationEntry(name, entry.asValueMap(), 0);
        else eng::logWarning("Profile %s: animation \"%s\" is not a dictionary; skipped", source.c_str(), name.c_str());
    }
    for (const auto& [key, value] : member(root, "SpriteFrame").asValueMap()) loadSpriteFrameEntry(key, value, 0);
    for (const auto& [key, value] : member(root, "PlistParticle").asValueMap()) particles_[key] = value.asString();
    for (const auto& [name, value] : member(root, "Armature").asValueMap()) {
        // Root "fx" and name "boom" give fx/boom/boom0.png, fx//boom/boom0.plist and
        // fx/boom/boom.ExportJson.
        const std::string folder = member(value.asValueMap(), "root").asString();
        // Folder first, then the name twice; the plist path really has two slashes.
        const std::string png = folder + "/" + name + "/" + name + "0.png";
        const std::string plist = folder + "//" + name + "/" + name + "0.plist";
        const std::string json = folder + "/" + name + "/" + name + ".ExportJson";
        if (armatureSink_) armatureSink_(png, plist, json);
    }
    for (const auto& [key, value] : member(root, "Csb").asValueMap()) {
        const std::string path = value.asString();
        csbPaths_[key] = path;
        eng::Node* node = layoutBuilder_ ? layoutBuilder_(path) : eng::ui::LayoutReader::createNode(path);
        if (node) effectNodes_[key] = node;
        else eng::logWarning("Profile %s: effect node \"%s\" (%s) could not be built", source.c_str(), key.c_str(), path.c_str());
    }
    return true;
}

// A non-empty entry whose values are all dictionaries is a group, anything else a definition.
// Group "gem" with definitions "Red" and "Blue" registers "gemRed" and "gemBlue". Depth starts at
// 0, so an entry at depth 16 still loads and one at 17 is dropped.
void Profile::loadAnimationEntry(const std::string& name, const eng::ValueMap& entry, int depth) {
    if (depth > kMaxDepth) {
        eng::logWarning("Profile: animation group \"%s\" nests too deep; skipped", name.c_str());
        return;
    }
    if (!entry.empty() && allDictionaries(entry)) {
        for (const auto& [key, sub] : entry) loadAnimationEntry(name + key, sub.asValueMap(), depth + 1);
        return;
    }
    loadAnimation(name, entry);
}

void Profile::loadAnimation(const std::string& name, const eng::ValueMap& definition) {
    const std::string pattern = member(definition, "format").asString();
    int frameCount = member(definition, "frameCount").asInt();
    if (frameCount > kMaxFrameCount) {
        eng::logWarning("Profile: animation \"%s\" asks for %d frames; %d kept", name.c_str(), frameCount, kMaxFrameCount);
        frameCount = kMaxFrameCount;
    }
    std::vector<eng::SpriteFrame*> frames;
    // Frames are numbered from 1. A missing one is left out, not padded, so a count of 4 without
    // frame 3 yields an animation of 3 frames.
    for (int i = 1; i <= frameCount; ++i) {
        if (eng::SpriteFrame* frame = cachedFrame(frameName(pattern, i))) frames.push_back(frame);
        else eng::logWarning("Profile: animation \"%s\" misses frame %s", name.c_str(), frameName(pattern, i).c_str());
    }
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    cache.removeAnimation(name);  // a reload replaces the old animation
    cache.addAnimation(eng::Animation::createWithSpriteFrames(frames, member(definition, "delay").asFloat(), 1), name);
}

// Strings are leaves, dictionaries are groups. Key "barrier" holding "1" and "animation" fills
// frame key "barrier1" and the cached animation "barrieranimation". The leaf test precedes the
// depth test, so only groups are refused for depth.
void Profile::loadSpriteFrameEntry(const std::string& key, const eng::Value& value, int depth) {
    if (value.getType() == eng::Value::Type::STRING) {
        if (eng::SpriteFrame* frame = cachedFrame(value.asString())) spriteFrames_[key] = frame;
        else eng::logWarning("Profile: frame key \"%s\" names %s, which no sprite sheet holds", key.c_str(), value.asString().c_str());
        return;
    }
    if (value.getType() != eng::Value::Type::MAP || depth > kMaxDepth) {
        eng::logWarning("Profile: frame key \"%s\" is neither a frame name nor a group; skipped", key.c_str());
        return;
    }
    for (const auto& [part, sub] : value.asValueMap()) {
        if (part == "animation") loadAnimation(key + "animation", sub.asValueMap());
        else loadSpriteFrameEntry(key + part, sub, depth + 1);
    }
}

eng::ParticleSystemQuad* Profile::particleForKey(const std::string& key) const {
    const std::string file = particleFileForKey(key);
    return file.empty() ? nullptr : eng::ParticleSystemQuad::create(file);
}

std::string Profile::particleFileForKey(const std::string& key) const {
    auto it = particles_.find(key);
    return it == particles_.end() ? std::string() : it->second;
}

// The pointer is borrowed: the map's reference holds the frame only until clear() or a reload of
// the key.
eng::SpriteFrame* Profile::spriteFrameFor(const std::string& key) const {
    auto it = spriteFrames_.find(key);
    return it == spriteFrames_.end() ? nullptr : it->second.get();
}

// Reads the engine's shared cache, not this object, so animations loaded before a clear() are
// still found.
eng::Animation* Profile::animationFor(const std::string& key) {
    return eng::AnimationCache::getInstance().getAnimation(key);
}

// A node has one parent at a time, so each caller gets a copy and the stored node stays a
// template.
eng::Node* Profile::csbNodeForKey(const std::string& key) const {
    auto it = effectNodes_.find(key);
    return it == effectNodes_.end() ? nullptr : Kit::cloneNode(it->second.get());
}

void Profile::clear() {
    spriteFrames_.clear();
    particles_.clear();
    effectNodes_.clear();
    csbPaths_.clear();
    layoutBuilder_ = nullptr;
}
