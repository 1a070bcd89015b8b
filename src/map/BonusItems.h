#pragma once
// The one-time bonus items handed out when the highest completed level reaches certain values,
// the item unlocks by progress, and the panel that shows a bonus item being given.
#include <string>
#include <vector>

namespace eng {
class Node;
}

class BonusItems {
public:
    struct Bonus {
        int level;
        const char* item;  // an item name of the catalogue
        int amount;
    };
    static constexpr const char* kLayout = "cos/mainUI/layer_selectlevel_bonusitem.csb";
    static constexpr const char* kSound = "sfx/sound_booster_unlock.mp3";
    static constexpr const char* kPanelName = "bonusItemPanel";
    // The panel shows for kToastAfter, then the toast comes and the panel goes kCloseAfter later.
    static constexpr float kToastAfter = 2.0f;
    static constexpr float kCloseAfter = 0.5f;

    // The bonus that comes with exactly this highest completed level, or null.
    static const Bonus* dueAt(int levelComplete);
    // Item ids unlocked at this highest completed level.
    static std::vector<int> unlocksAt(int levelComplete);
    // Whether check() would give a bonus now (one comes with this level and was not collected).
    static bool pending(int levelComplete);
    // Gives the due bonus (once ever, the flag is stored) and sets the unlock flags; the panel
    // and toast go on `owner`.
    static void check(eng::Node* owner);
    // Gives `amount` of the named item and shows it on `owner`: the panel at the visible centre,
    // the toast 2 s later, the panel gone 0.5 s after that. False (logged) for an unknown item.
    static bool give(eng::Node* owner, const std::string& name, int amount);
};
