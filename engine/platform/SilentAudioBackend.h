#pragma once
// The backend of headless runs and tests: plays nothing and records what was asked.
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace eng {

// Keeps the state a real device would have (what plays, what is paused, volumes) and, when asked
// for, a log of calls such as "playEffect /full/sfx/a.mp3 loop=0 id=1", so tests can read both.
// Memory stays flat over hours of headless play: a non-looping effect ends kEffectSeconds after it
// started (files are not decoded, so their real length is unknown; the game's effects are shorter),
// and the call log is off unless a test turns it on, and then keeps only the latest kMaxCalls.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr float kEffectSeconds = 3.0f;
    static constexpr size_t kMaxCalls = 4096;

    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
        float secondsLeft = kEffectSeconds;  // ignored for loops
    };

    explicit SilentAudioBackend(bool recordCalls = false) : recording_(recordCalls) {}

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
    // Ends the non-looping effects whose time is up; paused effects do not advance.
    void update(float dt) override;

    void setRecordingCalls(bool on) { recording_ = on; }
    const std::deque<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Effects started, not stopped and not yet over, by id.
    const std::map<int, Effect>& activeEffects() const { return effects_; }
    const std::set<std::string>& preloadedEffects() const { return preloaded_; }
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    void record(const std::string& call);

    bool recording_ = false;
    std::deque<std::string> calls_;
    std::map<int, Effect> effects_;
    std::set<std::string> preloaded_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
