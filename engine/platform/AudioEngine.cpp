/*
 * Plays effects and music through an exchangeable backend, beginning with a silent one so that
 * calls need no null test. File names go through resolve, which turns them into full paths and
 * remembers those found, and failures are logged through reportOnce. The volumes are kept here
 * too, so that a new backend can be given them.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"

namespace eng {

namespace {
// The explicit test is needed because clamp's comparisons are false for NaN and would let it
// through.
float clampVolume(float v) { return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f); }  // NaN reads as 0
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old device must be silenced while it still exists; the assignment below destroys it.
    backend_->stopAllEffects();
    backend_->stopMusic(true);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
    // A new device may fail on other files, so each file may be reported once more.
    reported_.clear();
}

void AudioEngine::reportOnce(const std::string& file, const char* what) {
    // Keyed by file alone: once a file is reported, a different failure of it stays silent.
    if (reported_.insert(file).second) logWarning("AudioEngine: %s: %s; it plays nothing", file.c_str(), what);
}

std::string AudioEngine::resolve(const std::string& file) {
    if (file.empty()) return "";
    // files_ holds full paths, so a short name passes on to the lookup below.
    if (files_.count(file)) return file;  // a full path found before
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (files_.count(path)) return path;
    if (path.empty() || !FileUtils::getInstance().isFileExist(path)) {
        reportOnce(file, "sound file not found");
        return "";
    }
    // Only files that exist are remembered, so a missing one is looked for again at the next call.
    files_.insert(path);
    return path;
}

int AudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    const std::string path = resolve(file);
    if (path.empty()) return kInvalidId;
    const int id = nextId_;
    // Starts over at 1 before the int can overflow. An id is used up even if the backend then
    // refuses to play.
    nextId_ = nextId_ == 0x7fffffff ? 1 : nextId_ + 1;
    if (!backend_->playEffect(id, path, loop, clampVolume(gain), std::clamp(pan != pan ? 0.0f : pan, -1.0f, 1.0f))) {
        reportOnce(file, "cannot be played");
        return kInvalidId;
    }
    return id;
}

void AudioEngine::stopEffect(int id) {
    if (id != kInvalidId) backend_->stopEffect(id);
}

void AudioEngine::update(float dt) { backend_->update(dt); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty() && !backend_->preloadEffect(path)) reportOnce(file, "cannot be decoded");
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Bypasses resolve so that unloading a missing file is not reported as a playback problem.
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (!path.empty()) backend_->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty() && !backend_->preloadMusic(path)) reportOnce(file, "cannot be decoded");
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty()) return;
    // The stored volume goes along with each start, so a level set before any music played still
    // applies.
    if (!backend_->playMusic(path, loop, musicVolume_)) reportOnce(file, "cannot be played");
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

}  // namespace eng
