#pragma once
// The rating prompt the map shows every so many wins: "btnYes" opens the game's store page and
// leaves the prompt up, "btnClose" closes it.
#include "src/support/Popup.h"

class NodeRateGame : public Popup {
public:
    static constexpr const char* kLayout = "cos/mainUI/node_rategame.csb";
    static constexpr float kOpenAfter = 0.2f;

    static NodeRateGame* create();
    bool init() override;
};
