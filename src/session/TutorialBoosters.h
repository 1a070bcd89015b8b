#pragma once
// The booster tutorial: in the briefing it uncovers the tutorial's booster button with a bobbing
// arrow and a text, then, once that booster is chosen, the play button. A child of the booster
// panel (panel space).
#include <string>

#include "src/session/TutorialOverlay.h"

class TutorialBoosters : public TutorialOverlay {
public:
    // `boosterName` is "" when the level teaches no booster: the overlay then never shows.
    static TutorialBoosters* create(const std::string& boosterName, const std::string& text);
    bool init(const std::string& boosterName, const std::string& text);

    // Points at the booster button at `position`; only with a booster name.
    void show(eng::Vec2 position);
    // Points at the play button at `position`; only while showing.
    void showPlay(eng::Vec2 position);
    void hide();

    const std::string& getBoosterName() const { return boosterName_; }
    // Set once it has moved on to the play button.
    bool isPlayShown() const { return playShown_; }
    // The arrow's holder (the picture bobs inside it).
    eng::Node* getArrow() const { return arrow_; }

    static constexpr int kZInPanel = 1001;

private:
    std::string boosterName_;
    std::string text_;
    bool playShown_ = false;
    eng::Node* arrow_ = nullptr;
};
