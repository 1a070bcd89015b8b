/*
 * Gives the end popups their shared button lock, count-up and exit. connectLeave collects the
 * buttons, countUp locks them until the last number is shown, and leave locks them again before
 * the closing frames.
 */
#include "src/session/LevelEndPopup.h"

#include <string>

#include "engine/ui/Widget.h"
#include "src/online/FriendScoreNode.h"

LevelEndPopup::~LevelEndPopup() = default;

void LevelEndPopup::connectLeave(const char* name, std::function<void()> action) {
    // A button the layout lacks is not stored, so enableButtons needs no null check.
    if (eng::ui::Widget* button = connectButton(name, std::move(action))) buttons_.push_back(button);
}

void LevelEndPopup::countUp(int score, const char* label) {
    enableButtons(false);
    // The callback runs after this call returns, so it keeps its own copy of the name.
    const std::string name = label;
    countUp_.start(
        this, score, [this, name](int shown) { setText(name, std::to_string(shown)); }, [this] { enableButtons(true); });
}

void LevelEndPopup::enableButtons(bool enabled) {
    for (eng::ui::Widget* button : buttons_) button->setEnabled(enabled);
}

void LevelEndPopup::leave(std::function<void()> next) {
    if (isClosing()) return;
    enableButtons(false);
    hideThen(kCloseSeconds, std::move(next));
}

void LevelEndPopup::addFriendScores() {
    friendScore_ = FriendScoreNode::createWithLevel(levelNumber());
    if (friendScore_) addChild(friendScore_, 1, "friendScore");
}
