#pragma once
// The sound and music front: preloads every effect, keeps the player's two switches (effects on,
// music on) in the settings store, and plays only what the matching switch allows.
#include <string>

namespace eng {
class Node;
}

class Sound {
public:
    // Created on first use: volumes 0.7 (effects) and 0.5 (music), preloading, then the switches.
    static Sound* getInstance();

    // Plays the file once; -1 (nothing played) while effects are off.
    int PlaySoundEffect(const std::string& path);
    void PlaySoundEffectN(eng::Node* node, const std::string& path);
    void PlayMusicF(const std::string& path, bool loop);
    void StopMusic();
    bool isMusicPlaying() const;
    void StopSoundEffect(eng::Node* node, int id);
    void stopAllSoundEffect();
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    // Flip a switch and store it at once. Music off also stops the music; on starts none.
    void SoundOnOff();
    void MusicOnOff();

    bool isSoundOn() const { return soundOn_; }
    bool isMusicOn() const { return musicOn_; }

    // Settings-store keys of the two switches.
    static constexpr const char* kKeySoundOn = "mlksgghdfds";
    static constexpr const char* kKeyMusicOn = "jkhjkh2456j";

private:
    Sound();
    void preload();
    static std::string fullPath(const std::string& path);

    bool soundOn_ = true;
    bool musicOn_ = true;
};
