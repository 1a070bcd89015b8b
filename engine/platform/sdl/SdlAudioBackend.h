#pragma once
// The desktop sound device: effects on mixer channels and one music stream, through SDL_mixer.
#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace eng {

// Installed by the desktop host: AudioEngine::getInstance().setBackend(SdlAudioBackend::create()).
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default device; nullptr (logged) when there is none, so the host keeps the silent
    // backend. Also nullptr in builds without SDL_mixer.
    static std::unique_ptr<AudioBackend> create();
    ~SdlAudioBackend() override;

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
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

private:
    struct Impl;
    SdlAudioBackend();
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
