/*
 * Puts the game's sound requests through to the shared audio engine, resolving each file name to a
 * full path first. The switches are tested only at the moment an effect or a track is started;
 * stopping, volume changes and the playing query reach the engine whatever the switches say.
 */
#include "src/support/Sound.h"

#include <cstdio>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "src/support/Kit.h"

namespace {
const char* const kEffects[] = {
    "sfx/elec.mp3", "sfx/bomb.mp3", "sfx/failed.mp3", "sfx/jewel_drop.mp3", "sfx/success.mp3",
    "sfx/star_1.mp3", "sfx/star_2.mp3", "sfx/star_3.mp3", "sfx/button_click.mp3",
    "sfx/sounds_time_warning.mp3", "sfx/sounds_time_is_up.mp3", "sfx/sounds_spin.wav",
    "sfx/sound_buycomplete.mp3", "sfx/sound_bonus.mp3", "sfx/sound_create_bomb.mp3",
    "sfx/sound_eat_all.mp3", "sfx/sound_target_full.mp3", "sfx/sounds_target_complete.mp3",
    "sfx/sounds_star_award.mp3", "sfx/sounds_add_booster.mp3", "sfx/sound_booster_unlock.mp3",
    "sfx/background.mp3", "sfx/music_bonustime.mp3", "sfx/sound_break.mp3",
};
}  // namespace

Sound* Sound::getInstance() {
    static Sound* instance = new Sound();  // process-wide, never destroyed
    return instance;
}

Sound::Sound() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setEffectsVolume(0.7f);
    audio.setBackgroundMusicVolume(0.5f);
    // Preloading ignores the switches, so effects turned on later in the session have already been
    // requested from the engine.
    preload();
    soundOn_ = Kit::loadBool(kKeySoundOn, true);
    musicOn_ = Kit::loadBool(kKeyMusicOn, true);
}

std::string Sound::fullPath(const std::string& path) {
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;  // a missing file is left to the audio engine
}

void Sound::preload() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    for (const char* effect : kEffects) audio.preloadEffect(fullPath(effect));
    // Gives sound_link1 to sound_link15. The longest name, "sfx/sound_link15.mp3", takes 20
    // characters and the terminator, well within the 40.
    for (int i = 1; i <= 15; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "sfx/sound_link%d.mp3", i);
        audio.preloadEffect(fullPath(name));
    }
    audio.preloadBackgroundMusic(fullPath("sfx/background.mp3"));
}

int Sound::PlaySoundEffect(const std::string& path) {
    if (!soundOn_) return -1;
    // The returned id is what StopSoundEffect takes to stop this one sound.
    return eng::AudioEngine::getInstance().playEffect(fullPath(path), false, 1.0f, 0.0f, 1.0f);
}

// The node is ignored and the id is dropped, so a caller who must stop this sound alone has to use
// PlaySoundEffect.
void Sound::PlaySoundEffectN(eng::Node*, const std::string& path) { PlaySoundEffect(path); }

void Sound::PlayMusicF(const std::string& path, bool loop) {
    // The request is not remembered: after music is switched back on, a caller has to ask for the
    // track again.
    if (!musicOn_) return;
    eng::AudioEngine::getInstance().playBackgroundMusic(fullPath(path), loop);
}

void Sound::StopMusic() { eng::AudioEngine::getInstance().stopBackgroundMusic(true); }

bool Sound::isMusicPlaying() const { return eng::AudioEngine::getInstance().isBackgroundMusicPlaying(); }

void Sound::StopSoundEffect(eng::Node*, int id) { eng::AudioEngine::getInstance().stopEffect(id); }

void Sound::stopAllSoundEffect() { eng::AudioEngine::getInstance().stopAllEffects(); }

void Sound::setSoundVolume(float volume) { eng::AudioEngine::getInstance().setEffectsVolume(volume); }

void Sound::setMusicVolume(float volume) { eng::AudioEngine::getInstance().setBackgroundMusicVolume(volume); }

void Sound::SoundOnOff() {
    // Effects already playing run on; only later PlaySoundEffect calls see the new value.
    soundOn_ = !soundOn_;
    Kit::saveBool(kKeySoundOn, soundOn_);
}

void Sound::MusicOnOff() {
    musicOn_ = !musicOn_;
    Kit::saveBool(kKeyMusicOn, musicOn_);
    if (!musicOn_) StopMusic();
}
