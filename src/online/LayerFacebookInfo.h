#pragma once
// The menu's information popup about playing with friends; both of its buttons close it.
#include "src/support/Popup.h"

class LayerFacebookInfo : public Popup {
public:
    static constexpr const char* kLayout = "cos/mainUI/layer_facebook_info.csb";

    static LayerFacebookInfo* create();
    bool init() override;
};
