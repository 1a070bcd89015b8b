#pragma once
// A friend's frame on the map ("friendAvatar.png"): it waits off the map until the friend's
// picture has arrived and the button of the level after the friend's completed one exists, then
// takes the picture and stands beside that button. It tries once a frame until it succeeds.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

class FriendAvatar : public eng::Sprite {
public:
    static constexpr const char* kFrame = "friendAvatar.png";
    static constexpr float kPictureWidth = 60;
    static constexpr const char* kMask = "heroAvatar_in.png";  // a round picture: the window's shape

    // Where the button of a level stands, or false when that level has no button (yet).
    using ButtonFinder = std::function<bool(int level, eng::Vec2* position)>;

    static FriendAvatar* create(const std::string& friendId, int levelComplete, ButtonFinder finder);

    const std::string& getFriendId() const { return friendId_; }
    int getLevelComplete() const { return levelComplete_; }
    bool isPlaced() const { return placed_; }
    // One try (run every frame while not placed); true once placed.
    bool tryPlace();

private:
    bool init(const std::string& friendId, int levelComplete, ButtonFinder finder);

    std::string friendId_;
    int levelComplete_ = 0;
    ButtonFinder finder_;
    bool placed_ = false;
};
