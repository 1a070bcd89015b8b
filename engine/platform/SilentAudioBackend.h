#pragma once
// The backend of headless runs and tests: plays nothing and records what was asked.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace eng {

// Keeps the state a real device would have (what plays, what is paused, volumes) and a log of
// calls such as "playEffect /full/sfx/a.mp3 loop=0 id=1", so tests can read both.
class SilentAudioBackend : public AudioBackend {
public:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(int id, const std::string& path, bool loop, float gain, float pan) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop, float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !musicPath_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Effects started and not stopped (a silent effect never ends by itself), by id.
    const std::map<int, Effect>& activeEffects() const { return effects_; }
    const std::set<std::string>& preloadedEffects() const { return preloaded_; }
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    void record(const std::string& call) { calls_.push_back(call); }

    std::vector<std::string> calls_;
    std::map<int, Effect> effects_;
    std::set<std::string> preloaded_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
