#pragma once
// A friend's profile picture in a list row's "avatar" node: its "loading" child spins (a full
// turn every 3 s) until the game server has the picture, which then takes the spinner's place,
// scaled to the node's width.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

class AvatarSlot {
public:
    static constexpr float kSpinSeconds = 3.0f;

    // Starts the download (refused ids never load: the spinner keeps turning) and checks every
    // frame until the picture is there; `at` is the picture's centre in the avatar node.
    static void show(eng::Node* avatar, const std::string& id, eng::Vec2 at);
    // Spins the node's "loading" child for ever (no-op without one).
    static void spin(eng::Node* avatar);
    // Puts a picture file (a promoted app's cached icon) in the avatar node; false without one.
    static bool showFile(eng::Node* avatar, const std::string& path, eng::Vec2 at);
};
