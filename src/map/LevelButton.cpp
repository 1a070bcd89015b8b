/*
 * Makes level buttons by cloning a template and sets their look from the saved progress. The level
 * number travels in the button's user data, and the locked state and stars are read back from the
 * widget itself, so no separate record is kept.
 */
#include "src/map/LevelButton.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/progress/SaveLoadData.h"

using namespace eng;

namespace {

const char* const kStarNames[] = {"star1", "star2", "star3"};

}  // namespace

ui::Button* LevelButton::create(const ui::Widget* templ, int level) {
    if (!templ) return nullptr;
    auto* button = dynamic_cast<ui::Button*>(templ->clone());
    if (!button) {
        logError("level map: the button template is not a button");
        return nullptr;
    }
    // The number is stored in the pointer value itself, so nothing is allocated or freed; levelOf
    // reverses the cast.
    button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(level)));
    if (auto* label = dynamic_cast<ui::Text*>(button->getChildByName("level"))) label->setString(std::to_string(level));
    return button;
}

void LevelButton::applyProgress(ui::Button* button, int level, int levelComplete) {
    if (!button) return;
    for (const char* name : kStarNames) {
        if (Node* star = button->getChildByName(name)) star->setVisible(false);
    }
    Node* label = button->getChildByName("level");
    // With 12 levels complete, 12 shows its stars, 13 is open without any, and 14 is locked with
    // its number hidden.
    const bool locked = level > levelComplete + 1;
    button->setEnabled(!locked);
    button->setBright(!locked);
    if (label) label->setVisible(!locked);
    if (locked || level > levelComplete) return;
    const int stars = SaveLoadData::loadNumberStar(level, 0);
    if (stars >= 1 && stars <= 3) {
        if (Node* star = button->getChildByName(kStarNames[stars - 1])) star->setVisible(true);
    }
}

int LevelButton::levelOf(const ui::Widget* button) {
    return button ? static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData())) : 0;
}

int LevelButton::starsShown(const ui::Widget* button) {
    if (!button) return 0;
    // applyProgress shows a single node per rating, "star2" alone for two stars, so the index of
    // the visible node is the count.
    for (int i = 3; i >= 1; --i) {
        const Node* star = button->getChildByName(kStarNames[i - 1]);
        if (star && star->isVisible()) return i;
    }
    return 0;
}

bool LevelButton::isLocked(const ui::Widget* button) { return button && !button->isEnabled(); }
