#pragma once
// The quit confirmation over the pause popup: yes spends one life and leaves (to the level again
// with "Replay", else to the map); no closes it and the pause popup stays.
#include <string>

#include "engine/base/RefPtr.h"
#include "src/support/Popup.h"

class LayerPause;

class LayerQuitLevel : public Popup {
public:
    // `tag` is kReplay or ""; `pause` is the pause popup it confirms for.
    static LayerQuitLevel* create(const std::string& tag, LayerPause* pause);
    bool init(const std::string& tag, LayerPause* pause);
    // Creates it and adds it to the running scene.
    static LayerQuitLevel* open(const std::string& tag, LayerPause* pause);

    void btnYes();
    void btnNo();
    // After yes: the pause popup's replay, or the map.
    void btnYesAction();

    const std::string& getTextTag() const { return tag_; }

    static constexpr const char* kReplay = "Replay";
    static constexpr const char* kLayout = "cos/mainUI/layer_gameplay_quit.csb";

private:
    std::string tag_;
};
