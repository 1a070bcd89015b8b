#pragma once
// The short text toast shown by many screens.
#include <string>

namespace eng {
class Node;
}

class GameServerUI {
public:
    static constexpr float kSeconds = 2.0f;
    static GameServerUI* getInstance();
    // The toast showing `text` for 2 s (it removes itself); the caller adds it where it wants.
    // Null when its layout is missing.
    eng::Node* creatAlertNode(const std::string& text);
};
