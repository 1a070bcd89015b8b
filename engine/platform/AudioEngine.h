#pragma once
// Sound effects and one background music track, over a swappable backend (silent by default;
// the desktop host installs the sound device's at start-up).
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/platform/AudioBackend.h"

namespace eng {

// Resolves file names through FileUtils, hands out effect ids and keeps the volumes. A file that
// is missing or cannot be decoded plays nothing and is logged once.
class AudioEngine {
public:
    static constexpr int kInvalidId = -1;

    static AudioEngine& getInstance();

    // Installs a backend (nullptr: the silent one). Whatever the old one played is stopped.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }

    // Plays an effect once or looping; returns its id (kInvalidId when nothing plays). `pitch` is
    // accepted for the callers' sake and ignored; `gain` scales the effects volume.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    // Once a frame, from the frame loop: lets the backend end effects that are over.
    void update(float dt);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Stops the music; with releaseData its decoded data is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

private:
    AudioEngine();
    // The full path of a sound, or "" (logged once per name) when it cannot be played.
    std::string resolve(const std::string& file);
    void reportOnce(const std::string& file, const char* what);

    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> reported_;
    // Full paths already seen to be files: a sound played every turn is not looked up on disk again.
    std::unordered_set<std::string> files_;
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace eng
