#pragma once
// What the tutorial overlays share: a black sprite dimming the screen through an inverted
// clipping node whose stencil holds the holes, a hand and the text panel. Starts invisible.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class Sprite;
}  // namespace eng

class TutorialOverlay : public eng::Node {
public:
    eng::Node* getStencil() const { return stencil_; }
    eng::Sprite* getBlack() const { return black_; }
    eng::Sprite* getHand() const { return hand_; }
    eng::Node* getTextPanel() const { return textPanel_; }
    // The text the panel shows.
    std::string getTextShown() const;
    // The "tap to continue" line under the text (shown for boxes a tap closes); null without one.
    eng::Node* getCue() const;
    // The text panel's height in this node's space.
    float getTextPanelHeight() const;

    // Fading out after a hide: still visible, but it no longer asks for a touch.
    bool isClosing() const { return closing_; }

    static constexpr int kTagBlack = 1;

protected:
    // Builds the mask, the hand (from `handFrame`, at z 10) and the text panel (z 2).
    bool initOverlay(const std::string& handFrame);
    void clearHoles();
    // A hole of the black picture (board cells) or of "MaskTile.png" (buttons), scaled.
    void addBlackHole(eng::Vec2 at, float scaleX, float scaleY);
    void addMaskHole(eng::Vec2 at, float scaleX, float scaleY);
    // Shows the panel at `at` with the text; the cue only when `cue` (it then breathes).
    void showText(eng::Vec2 at, const std::string& text, bool cue = false);
    // Fades the black sprite to 0 in `seconds`, then hides the overlay and the text panel.
    void fadeOutAndHide(float seconds);
    // Shows the overlay and fades the black sprite from 0 to 200 in `seconds`.
    void fadeIn(float seconds);

    eng::ClippingNode* clip_ = nullptr;
    eng::Node* stencil_ = nullptr;
    eng::Sprite* black_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Node* textPanel_ = nullptr;
    bool closing_ = false;
};
