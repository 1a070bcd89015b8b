#pragma once
// The resource profile: sprite frames, frame animations, particle files and ready-made effect
// nodes, handed out by short key. The board and its effects name their graphics only through it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace eng {
class Animation;
class Node;
class ParticleSystemQuad;
class SpriteFrame;
}

class Profile : public eng::Ref {
public:
    // Builds the effect node of a layout file; the engine's layout reader unless replaced.
    using LayoutBuilder = std::function<eng::Node*(const std::string& path)>;
    // Registers one armature's image, plist and description files.
    using ArmatureSink = std::function<void(const std::string& png, const std::string& plist, const std::string& json)>;

    static Profile* getInstance();

    // Reads the dictionary file and loads "Animations" (into the engine's animation cache),
    // "SpriteFrame", "PlistParticle", "Armature" and "Csb" in that order. A file lacking one of the five sections loads nothing
    // and returns false (logged).
    bool loadProfile(const std::string& path);
    bool loadProfileDictionary(const eng::ValueMap& root, const std::string& source);

    // The parts are joined without separator into the key; an empty part ends the list, as the
    // closing "" of a call like ("barrier", n, "") does. Null when the key was never loaded.
    template <typename... Parts>
    eng::SpriteFrame* spriteFrameForKey(const Parts&... parts) const {
        return spriteFrameFor(joinKey({std::string_view(parts)...}));
    }
    // The animation of the joined name from the engine's animation cache.
    template <typename... Parts>
    eng::Animation* animationForKey(const Parts&... parts) const {
        return animationFor(joinKey({std::string_view(parts)...}));
    }
    // A new quad particle system from the file stored under the key; null when none is stored.
    eng::ParticleSystemQuad* particleForKey(const std::string& key) const;
    // The particle-definition file stored under the key ("" when none).
    std::string particleFileForKey(const std::string& key) const;
    // A fresh copy (Kit::cloneNode) of the effect node stored under the key; null when none.
    eng::Node* csbNodeForKey(const std::string& key) const;

    eng::SpriteFrame* spriteFrameFor(const std::string& key) const;
    static eng::Animation* animationFor(const std::string& key);
    static std::string joinKey(std::initializer_list<std::string_view> parts);
    // A frame name from a pattern with one %d ("x%d.png", 3 gives "x3.png"). Only %d and %% are
    // expanded: the pattern comes from a file and must never act as a printf format.
    static std::string frameName(const std::string& pattern, int number);

    void setLayoutBuilder(LayoutBuilder builder) { layoutBuilder_ = std::move(builder); }
    void setArmatureSink(ArmatureSink sink) { armatureSink_ = std::move(sink); }
    const std::map<std::string, std::string>& csbPaths() const { return csbPaths_; }

    // Forgets everything loaded and restores the default layout builder (tests); the animation
    // cache keeps what it was given.
    void clear();

    static constexpr int kMaxFrameCount = 1000;  // bound on one animation's "frameCount"
    static constexpr int kMaxDepth = 16;         // bound on nested groups

private:
    Profile() = default;
    bool init() { return true; }
    void loadAnimationEntry(const std::string& name, const eng::ValueMap& entry, int depth);
    void loadAnimation(const std::string& name, const eng::ValueMap& definition);
    void loadSpriteFrameEntry(const std::string& key, const eng::Value& value, int depth);

    std::map<std::string, eng::RefPtr<eng::SpriteFrame>> spriteFrames_;
    std::map<std::string, std::string> particles_;
    std::map<std::string, eng::RefPtr<eng::Node>> effectNodes_;
    std::map<std::string, std::string> csbPaths_;
    LayoutBuilder layoutBuilder_;
    ArmatureSink armatureSink_;
};
