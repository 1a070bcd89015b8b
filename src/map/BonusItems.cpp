/*
 * Turns the highest completed level into stored gifts and unlock flags. check() reads the level,
 * gives a bonus that is due and not yet marked as collected, then writes the unlock flags. give()
 * stores the flag and the item amount before it builds the panel, so the reward does not depend on
 * the animation or on having a node to show it.
 */
#include "src/map/BonusItems.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/online/GameServerUI.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// dueAt() returns the first match, so a second entry with the same level would not be reached.
constexpr BonusItems::Bonus kBonuses[] = {
    {5, "breakpet", 1},
    {6, "refresh", 1},
    {10, "bomb_c", 1},
    {11, "bomb_r", 1},
};

}  // namespace

const BonusItems::Bonus* BonusItems::dueAt(int levelComplete) {
    for (const Bonus& bonus : kBonuses) {
        if (bonus.level == levelComplete) return &bonus;
    }
    return nullptr;
}

// The list grows with the level: 5 gives {1}, 6 gives {1, 2}, 10 gives {1, 2, 3} and 11 gives {1,
// 2, 3, 4}.
std::vector<int> BonusItems::unlocksAt(int levelComplete) {
    std::vector<int> ids;
    if (levelComplete < 5) return ids;
    ids.push_back(1);
    if (levelComplete > 5) ids.push_back(2);
    if (levelComplete > 9) ids.push_back(3);
    if (levelComplete > 9 && levelComplete != 10) ids.push_back(4);
    return ids;
}

bool BonusItems::pending(int levelComplete) {
    // The level must match exactly: at 7 nothing is pending, even if the bonus of 6 was not
    // collected.
    return dueAt(levelComplete) && !SaveLoadData::loadBonusItemNumber(levelComplete, false);
}

void BonusItems::check(Node* owner) {
    const int level = SaveLoadData::loadLevelComplete(0);
    logWarning("\n\n\n\nlevel complete %d", level);
    if (pending(level)) {
        const Bonus* bonus = dueAt(level);
        give(owner, bonus->item, bonus->amount);
    }
    // This stands outside the if, so the flags are written again on each check, with or without a
    // bonus.
    for (int id : unlocksAt(level)) SaveLoadData::saveUnclockItem(id, true);
}

bool BonusItems::give(Node* owner, const std::string& name, int amount) {
    Sound::getInstance()->PlaySoundEffect(kSound);
    // The flag is keyed by the stored highest level, not by the item, so from here on pending() is
    // false for that level.
    SaveLoadData::saveBonusItemNumber(SaveLoadData::loadLevelComplete(0), true);
    StoreItem* item = ItemConfig::getInstance()->getStoreItemByName(name);
    if (!item) {
        logError("bonus item \"%s\" is not in the catalogue; nothing given", name.c_str());
        return false;
    }
    // A negative amount counts as 0. Without an owner the item is still credited and the method
    // ends before any display.
    SaveLoadData::addItemAmount(item->id, std::max(amount, 0), false);
    if (!owner) return true;

    Node* panel = ui::LayoutReader::createNode(kLayout);
    panel->setPosition(owner->convertToNodeSpace(VisibleRect::center()));
    owner->addChild(panel, 20, kPanelName);
    if (auto* picture = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(panel, "item"))) {
        picture->loadTexture(item->picture, ui::TextureResType::PLIST);
    }
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(kLayout);
    if (timeline) {
        panel->runAction(timeline);
        // Frames 0 to 31 play now; the sequence below plays 31 to 60 while the panel leaves.
        timeline->gotoFrameAndPlay(0, 31, false);
    }
    const std::string text = "You received " + std::to_string(amount) + " item " + item->displayName;
    // The callback keeps raw pointers to owner and timeline, so both must still exist after
    // kToastAfter. Running the sequence on the panel, which is owner's child and also runs the
    // timeline, ties it to them.
    panel->runAction(Sequence::create(
        DelayTime::create(kToastAfter), CallFunc::create([owner, timeline, text] {
            if (Node* alert = GameServerUI::getInstance()->creatAlertNode(text)) {
                const Vec2 bottom = VisibleRect::bottom();
                alert->setPosition(owner->convertToNodeSpace(Vec2(bottom.x, bottom.y + 150)));
                owner->addChild(alert, 40);
            }
            if (timeline) timeline->gotoFrameAndPlay(31, 60, false);
        }),
        DelayTime::create(kCloseAfter), RemoveSelf::create()));
    return true;
}
