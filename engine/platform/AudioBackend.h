#pragma once
// What a sound device must do for the AudioEngine. Paths arrive resolved (full paths that exist);
// effect ids are chosen by the AudioEngine. Volumes run from 0 to 1.
#include <string>

namespace eng {

// The driver interface behind AudioEngine: one implementation per platform, and a silent one.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Decodes and keeps an effect; false when the file cannot be decoded.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts an effect under `id` at the effects volume times `gain`, panned from -1 (left) to 1;
    // false when it cannot play (undecodable file, no free channel).
    virtual bool playEffect(int id, const std::string& path, bool loop, float gain, float pan) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool preloadMusic(const std::string& path) = 0;
    // Replaces any music playing; false when the file cannot be decoded.
    virtual bool playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Music is playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Called once a frame with the frame's time; a device that tracks its channels itself ignores it.
    virtual void update(float dt) {}
};

}  // namespace eng
