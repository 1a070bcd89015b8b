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
class Node;
class SpriteFrame;
}

// One frame animation of the profile: frames in order, seconds per frame, played once per loop.
struct ProfileAnimation {
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    float delay = 0.0f;
    int loops = 1;
};

class Profile : public eng::Ref {
public:
    // Builds the effect node of a layout file (the layout loader, once the game wires it).
    using LayoutBuilder = std::function<eng::Node*(const std::string& path)>;
    // Puts one animation into the engine's animation cache, replacing any of the same name.
    using AnimationSink = std::function<void(const std::string& name, const ProfileAnimation& animation)>;
    // Registers one armature's image, plist and description files.
    using ArmatureSink = std::function<void(const std::string& png, const std::string& plist, const std::string& json)>;

    static Profile* getInstance();

    // Reads the dictionary file and loads "Animations", "SpriteFrame", "PlistParticle",
    // "Armature" and "Csb" in that order. A file lacking one of the five sections loads nothing
    // and returns false (logged).
    bool loadProfile(const std::string& path);
    bool loadProfileDictionary(const eng::ValueMap& root, const std::string& source);

    // The parts are joined without separator into the key; an empty part ends the list, as the
    // closing "" of a call like ("barrier", n, "") does. Null when the key was never loaded.
    template <typename... Parts>
    eng::SpriteFrame* spriteFrameForKey(const Parts&... parts) const {
        return spriteFrameFor(joinKey({std::string_view(parts)...}));
    }
    template <typename... Parts>
    const ProfileAnimation* animationForKey(const Parts&... parts) const {
        return animationFor(joinKey({std::string_view(parts)...}));
    }
    // The particle-definition file stored under the key ("" when none).
    std::string particleFileForKey(const std::string& key) const;
    // A fresh copy (Kit::cloneNode) of the effect node stored under the key; null when none.
    eng::Node* csbNodeForKey(const std::string& key) const;

    eng::SpriteFrame* spriteFrameFor(const std::string& key) const;
    const ProfileAnimation* animationFor(const std::string& key) const;
    static std::string joinKey(std::initializer_list<std::string_view> parts);
    // A frame name from a pattern with one %d ("x%d.png", 3 gives "x3.png"). Only %d and %% are
    // expanded: the pattern comes from a file and must never act as a printf format.
    static std::string frameName(const std::string& pattern, int number);

    void setLayoutBuilder(LayoutBuilder builder) { layoutBuilder_ = std::move(builder); }
    void setAnimationSink(AnimationSink sink) { animationSink_ = std::move(sink); }
    void setArmatureSink(ArmatureSink sink) { armatureSink_ = std::move(sink); }
    const std::map<std::string, std::string>& csbPaths() const { return csbPaths_; }

    // Forgets everything loaded (tests).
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
    std::map<std::string, ProfileAnimation> animations_;
    std::map<std::string, std::string> particles_;
    std::map<std::string, eng::RefPtr<eng::Node>> effectNodes_;
    std::map<std::string, std::string> csbPaths_;
    LayoutBuilder layoutBuilder_;
    AnimationSink animationSink_;
    ArmatureSink armatureSink_;
};
