/*
 * Plays sound effects and one piece of music through SDL_mixer. Effects are decoded once per path
 * and kept until unloaded, then played on whichever of the fixed channels is free; two tables tie
 * the caller's effect ids to channels. Music is a single loaded stream that a new path replaces.
 * create() has to succeed before an object exists, since the other methods assume an open device,
 * and the destructor undoes that set-up.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/base/Log.h"

#if HM_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace eng {

namespace {
constexpr int kChannels = 32;
// Clamps first, as SDL_mixer takes a negative volume as a mere query, then rounds to
// 0..MIX_MAX_VOLUME; with a maximum of 128, 0.3 gives 38.9 and so 38.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

struct SdlAudioBackend::Impl {
    std::map<std::string, Mix_Chunk*> chunks;
    // Which effect id each channel last played, and at what gain, so a stale id never stops the
    // newer effect that reused its channel.
    std::vector<int> channelOwner = std::vector<int>(kChannels, 0);
    std::vector<float> channelGain = std::vector<float>(kChannels, 1.0f);
    std::map<int, int> idToChannel;
    float effectsVolume = 1.0f;
    Mix_Music* music = nullptr;
    std::string musicPath;

    Mix_Chunk* chunk(const std::string& path) {
        const auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        // A failed load is not remembered, so the next request for the path tries the file again.
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            logWarning("SdlAudioBackend: cannot decode %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks.emplace(path, c);
        return c;
    }

    bool loadMusic(const std::string& path) {
        if (music && musicPath == path) return true;
        // The new file is opened before the old one is released, so a failed load leaves the
        // current music loaded.
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            logWarning("SdlAudioBackend: cannot decode %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        releaseMusic();
        music = m;
        musicPath = path;
        return true;
    }

    void releaseMusic() {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
        musicPath.clear();
    }
};

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("SdlAudioBackend: no audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // formats it lacks simply fail to decode later
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("SdlAudioBackend: cannot open the sound device: %s", Mix_GetError());
        // Undoes the earlier steps, since no object exists yet whose destructor would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the data it reads is freed, and the device closes only after music and
    // chunks are gone.
    Mix_HaltChannel(-1);
    impl_->releaseMusic();
    for (auto& [path, c] : impl_->chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::preloadEffect(const std::string& path) { return impl_->chunk(path) != nullptr; }

void SdlAudioBackend::unloadEffect(const std::string& path) {
    const auto it = impl_->chunks.find(path);
    if (it == impl_->chunks.end()) return;
    // The same chunk may be sounding on several channels; each is halted before the samples are
    // freed.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    impl_->chunks.erase(it);
}

bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop, float gain, float pan) {
    Mix_Chunk* c = impl_->chunk(path);
    if (!c) return false;
    // Loop counts differ from those of music: here 0 plays once and -1 repeats for ever. With no
    // free channel SDL_mixer returns -1 and the effect is not played.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return false;
    // If id 7 last played on channel 3 and id 9 now gets it, 7 loses its entry, so a late
    // stopEffect(7) leaves 9 alone.
    impl_->idToChannel.erase(impl_->channelOwner[static_cast<size_t>(ch)]);
    impl_->channelOwner[static_cast<size_t>(ch)] = id;
    impl_->channelGain[static_cast<size_t>(ch)] = gain;
    impl_->idToChannel[id] = ch;
    Mix_Volume(ch, mixVolume(impl_->effectsVolume * gain));
    // Pan runs from -1 (left) to 1 (right) and only turns the far side down: 0.5 gives left 127
    // and right 255.
    const auto left = static_cast<Uint8>(255 * std::clamp(1.0f - pan, 0.0f, 1.0f));
    const auto right = static_cast<Uint8>(255 * std::clamp(1.0f + pan, 0.0f, 1.0f));
    Mix_SetPanning(ch, left, right);
    return true;
}

void SdlAudioBackend::stopEffect(int id) {
    const auto it = impl_->idToChannel.find(id);
    if (it == impl_->idToChannel.end()) return;
    if (impl_->channelOwner[static_cast<size_t>(it->second)] == id) Mix_HaltChannel(it->second);
    impl_->idToChannel.erase(it);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    impl_->idToChannel.clear();
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    impl_->effectsVolume = volume;
    // Each channel's stored gain is applied again: volume 0.5 with gain 0.8 gives 0.4, which is
    // mixer volume 51.
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, mixVolume(volume * impl_->channelGain[static_cast<size_t>(ch)]));
}

bool SdlAudioBackend::preloadMusic(const std::string& path) { return impl_->loadMusic(path); }

bool SdlAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    if (!impl_->loadMusic(path)) return false;
    Mix_VolumeMusic(mixVolume(volume));
    return Mix_PlayMusic(impl_->music, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) impl_->releaseMusic();
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
// SDL_mixer still reports paused music as playing, hence the second test.
bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

}  // namespace eng

#else  // built without SDL_mixer: the host keeps the silent backend

namespace eng {
std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    logWarning("SdlAudioBackend: built without SDL_mixer; sound is off");
    return nullptr;
}
}  // namespace eng

#endif
