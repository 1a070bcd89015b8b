#pragma once
// The map's free-coin buttons: each child of the page's "freecoin" node plays a reward video when
// one is available and credits its reward when the video was watched to the end.
#include <string>

namespace eng {
class Node;
}

class FreeCoinButtons {
public:
    static constexpr const char* kClosedEarly = "You haven't recieved coin because closed video soon!";
    static constexpr const char* kNoVideo = "No free coin at this time, try again later";

    // Wires every button child of `freecoin`; toasts go on `layer` (the map layer) at z 20.
    static void wire(eng::Node* freecoin, eng::Node* layer);
    // What a tap does (the buttons' handler; tests call it).
    static void onTap(eng::Node* layer);
    // The end of a video: credits the reward (whatever screen is open) and toasts on `layer` when given.
    static void videoEnded(eng::Node* layer, bool completed, int reward);
    static void toast(eng::Node* layer, const std::string& text);
};
