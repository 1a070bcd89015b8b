#pragma once
// The short toast of the lives popups, placed a given height above the bottom centre of the
// visible area and put on the popup.
#include <string>

namespace eng {
class Node;
}

class PopupAlert {
public:
    // The toast showing `text`, added to `popup` at `z`; null when its layout is missing.
    static eng::Node* show(eng::Node* popup, const std::string& text, float aboveBottom, int z);
    // The text of the newest toast on `popup`, "" when there is none (tests and checks).
    static std::string latestText(eng::Node* popup);

    static constexpr const char* kName = "popupAlert";
};
