#pragma once
// What the win and lose popups share: the Hud and level they report on, the score counting up
// into a label with the buttons enabled when it ends, the friends' scores of the level, and
// leaving (buttons off, closing frames, then the next screen).
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "src/board/Level.h"
#include "src/session/ScoreCountUp.h"
#include "src/support/Popup.h"

namespace eng::ui {
class Widget;
}
class FriendScoreNode;
class Hud;

class LevelEndPopup : public Popup {
public:
    ~LevelEndPopup() override;
    void setHud(Hud* hud) { hud_ = hud; }
    void setLevel(Level* level) { level_ = level; }
    const ScoreCountUp& getCountUp() const { return countUp_; }

protected:
    int levelNumber() const { return level_ ? level_->levelNumber : 0; }
    // Connects a button that leaves; it stays off until the count-up ends.
    void connectLeave(const char* name, std::function<void()> action);
    // Counts `score` up into the label after the half-second wait, then enables the buttons.
    void countUp(int score, const char* label);
    void enableButtons(bool enabled);
    // Buttons off, closing frames, and `next` half a second (at the timeline's speed) later.
    void leave(std::function<void()> next);
    // The friends' scores of the level, as a child at z 1 named "friendScore".
    void addFriendScores();

    Hud* hud_ = nullptr;
    eng::RefPtr<Level> level_;

private:
    ScoreCountUp countUp_;
    std::vector<eng::ui::Widget*> buttons_;
    FriendScoreNode* friendScore_ = nullptr;
};
