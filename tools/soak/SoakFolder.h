#pragma once
// A fresh temporary folder that the game writes its progress and settings into for the life of
// the object (a soak run, a test), never the player's; removed with what it holds afterwards.
#include <string>

class SoakFolder {
public:
    SoakFolder();
    ~SoakFolder();
    SoakFolder(const SoakFolder&) = delete;
    SoakFolder& operator=(const SoakFolder&) = delete;

    // Empty when no folder could be made (the game then writes where it was told before).
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
