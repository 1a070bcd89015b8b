/*
 * Imitates an audio device by bookkeeping alone. Play, stop, pause and resume calls change the
 * effect map and the music fields, and update() is what lets non-looping effects run out; without
 * it they stay active until stopped or unloaded. Preloads and plays report success without looking
 * at the file.
 */
#include "engine/platform/SilentAudioBackend.h"

namespace eng {

void SilentAudioBackend::record(const std::string& call) {
    if (!recording_) return;
    if (calls_.size() >= kMaxCalls) calls_.pop_front();
    calls_.push_back(call);
}

void SilentAudioBackend::update(float dt) {
    if (!(dt > 0)) return;  // also NaN
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& e = it->second;
        if (!e.loop && !e.paused) e.secondsLeft -= dt;
        // erase returns the following element, so removing during the walk is valid. With dt 0.5,
        // an effect with 3.0 seconds left goes in the sixth update.
        it = !e.loop && e.secondsLeft <= 0 ? effects_.erase(it) : std::next(it);
    }
}

bool SilentAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
    preloaded_.insert(path);
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect " + path);
    preloaded_.erase(path);
    // Also ends the effects still playing this path, loops included.
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.path == path ? effects_.erase(it) : std::next(it);
}

bool SilentAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float) {
    // Tested here as well as in record(), so the text is not even built when the log is off.
    if (recording_) record("playEffect " + path + " loop=" + (loop ? "1" : "0") + " id=" + std::to_string(id));
    // A reused id replaces its old effect and starts unpaused with the full time.
    effects_[id] = Effect{path, loop, false};
    return true;
}

void SilentAudioBackend::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
    effects_.erase(id);
}

void SilentAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

void SilentAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, e] : effects_) e.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, e] : effects_) e.paused = false;
}

void SilentAudioBackend::setEffectsVolume(float volume) { effectsVolume_ = volume; }

bool SilentAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic " + path);
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop, float) {
    record("playMusic " + path + " loop=" + (loop ? "1" : "0"));
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    return true;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    record(std::string("stopMusic release=") + (releaseData ? "1" : "0"));
    musicPath_.clear();
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() {
    record("pauseMusic");
    // Without a track there is nothing to pause, so isMusicPaused() stays false.
    if (!musicPath_.empty()) musicPaused_ = true;
}

void SilentAudioBackend::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
}

}  // namespace eng
