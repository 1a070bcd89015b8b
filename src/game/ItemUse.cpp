/*
 * Applies items to the board and keeps their stock in the save data. A dropped item is checked
 * first, then paid for, and then acts as a blast, a broken chain or the removal of a single pet.
 * Boosters are spent together when the opening shuffle's banner calls back, and tutorial items are
 * unlocked before they are given. Save writes are grouped under a FlushBatch in each of these
 * paths.
 */
#include "src/game/ItemUse.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/game/BoardBanners.h"
#include "src/game/BombEffects.h"
#include "src/game/HintShuffle.h"
#include "src/game/MainGame.h"
#include "src/game/ObstacleEffects.h"
#include "src/game/PetRemoval.h"
#include "src/game/TurnResolver.h"
#include "src/progress/SaveLoadData.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"

using namespace eng;

int ItemUse::bombIdForItem(const std::string& name) {
    if (name == "bomb_c") return PetId::kBombColumn;
    if (name == "bomb_r") return PetId::kBombRow;
    if (name == "bomb_s") return PetId::kBombAround;
    return 0;
}

void ItemUse::eatItem(MainGame& game, const std::string& name, Node* button, int col, int row) {
    HintShuffle::unHint(game);
    Level& level = *game.getLevel();
    StoreItem* item = ItemConfig::getInstance()->getStoreItemByName(name);
    Pet* pet = level.petAt(col, row);
    Tile1* tile = level.tileAt(col, row);
    // These checks come before the stock is touched, so a refused drop costs nothing. A busy or
    // falling pet is refused because its cell is still changing.
    if (!item || !pet || !tile || pet->busy || pet->fallDirection != 0) return;
    const int bombId = bombIdForItem(name);
    const bool hammer = name == "breakpet";
    if (!hammer && bombId == 0) return;
    if (hammer && pet->isPetMission()) return;

    UserDefault::FlushBatch batch;
    const int oldId = pet->id;
    // Set before haveBomb and the blast query below, so both see the pet as the bomb the item
    // makes of it.
    if (bombId != 0) pet->id = bombId;
    SaveLoadData::addTotalUseItemDaily(1);
    const int amount = SaveLoadData::loadItemAmount(item->id, 0);
    SaveLoadData::saveItemAmount(item->id, amount > 0 ? amount - 1 : 0);  // a tampered negative stock is 0
    if (button) game.getHud()->setupButtonItem(button, item);

    AlgorithmGame& rules = *game.getGame();
    const bool chained = !tile->isSelectPet();
    const int kind = pet->haveBomb();
    // A bomb item blasts from any pet it accepts; the hammer does so only when the pet already is
    // a bomb of kind 1 to 3. Any other hammer hit falls through to the single-pet path.
    if (bombId != 0 || (hammer && kind >= 1 && kind <= 3)) {
        RefVector<Pet*> victims = rules.matchesRemovePetByBomb(pet);
        // Stumps and chains are worked out from the full blast, before a chained target is taken
        // out of the victims. Muds and barriers further down use the reduced list.
        ObstacleEffects::removeStumps(game, rules.matchesRemoveStumpsWithBomb(victims));
        ObstacleEffects::removeChains(game, rules.matchesRemoveChainWithBomb(victims));
        if (chained) {
            // The chained pet stays as it was; a random pet of the blast carries the bomb instead.
            const int carried = pet->id;
            pet->id = oldId;
            victims.eraseObject(pet);
            if (!victims.empty()) victims.at(size_t(Kit::randomInt(0, int(victims.size()) - 1)))->id = carried;
        }
        ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(victims));
        ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierHort(victims), true);
        ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierVert(victims), false);
        PetRemoval::removeByBomb(game, victims);
        return;
    }
    // On a chained pet the hammer breaks only the chain; the pet stays and needs another hit.
    if (chained) {
        ObstacleEffects::removeChains(game, RefVector<Tile1*>{tile});
        return;
    }
    const RefVector<Pet*> one{pet};
    // A hammered pet is played as a chain of one: its id becomes the turn's chain id before
    // removeChain runs, and the obstacles around it react as they would to a chain.
    game.turn().chainId = pet->id;
    ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(one));
    ObstacleEffects::removeStumps(game, rules.matchesRemoveStumpsSurroundingPet(one));
    ObstacleEffects::removeChains(game, rules.matchesRemoveChainSurroundingPet(one));
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierHort(one), true);
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierVert(one), false);
    PetRemoval::removeChain(game, one);
}

void ItemUse::loadBooster(MainGame& game) {
    if (game.turn().boosters.empty()) return;
    UserDefault::FlushBatch batch;
    Level& level = *game.getLevel();
    Hud* hud = game.getHud();
    RefVector<Pet*> candidates = level.getNornalPetDifferentId(-1);
    for (StoreItem* booster : game.turn().boosters) {
        if (!booster) continue;
        const int amount = SaveLoadData::loadItemAmount(booster->id, 0);
        SaveLoadData::saveItemAmount(booster->id, amount > 0 ? amount - 1 : 0);
        if (booster->name == "bomb_s") {
            if (candidates.empty()) continue;
            Pet* pet = candidates.at(size_t(Kit::randomInt(0, int(candidates.size()) - 1)));
            // Taken out of the candidates so that a second "bomb_s" booster in the same batch
            // picks another pet.
            candidates.eraseObject(pet);
            pet->id = PetId::kBombAround;
            Node* node = Profile::getInstance()->csbNodeForKey("convertPetToBomb");
            if (!node) node = Node::create();
            // The picture changes a third of the way into the effect and the node goes 2T later.
            // With T = 1.5 the pet turns at 0.5 s and the node is removed at 3.5 s; with T = 0
            // both happen without a wait.
            const float T = BombEffects::nodeLength(node);
            node->setPosition(game.pointForCoord(pet->col, pet->row, Vec2(0.5f, 0.5f)));
            game.getEffectLayer()->addChild(node, 100);
            RefPtr<Pet> keep(pet);
            node->runAction(Sequence::create(DelayTime::create(T / 3), CallFunc::create([keep] {
                                                 if (keep->sprite) keep->sprite->setSpriteFrame(keep->petFrame());
                                             }),
                                             DelayTime::create(2 * T), RemoveSelf::create()));
        } else if (booster->name == "+5 Moves") {
            hud->plusMove(5);
            BoardBanners::textEffect(game, -1);
        } else if (booster->name == "+30 Seconds") {
            hud->plusTime(30);
            BoardBanners::textEffect(game, -2);
        }
    }
    // Later shuffles call this function again, so the list is emptied to keep a booster from being
    // spent twice.
    game.turn().boosters.clear();
}

void ItemUse::unlockTutorialItems(const Level& level) {
    const std::vector<TutorialItemEntry> entries = level.loadTutorialItem();
    if (entries.empty()) return;
    UserDefault::FlushBatch batch;
    for (const TutorialItemEntry& entry : entries) {
        const auto name = entry.info.find("name");
        if (name == entry.info.end()) continue;
        if (StoreItem* item = ItemConfig::getInstance()->getStoreItemByName(name->second.asString())) {
            SaveLoadData::saveUnclockItem(item->id, true);
        }
    }
}

void ItemUse::giveTutorialItems(MainGame& game) {
    Level& level = *game.getLevel();
    const std::vector<TutorialItemEntry> entries = level.loadTutorialItem();
    // Passed on even when empty, so the item tutorial knows this level has nothing to teach.
    game.getTutorialUseItem()->setEntries(entries);
    if (entries.empty()) return;
    UserDefault::FlushBatch batch;
    unlockTutorialItems(level);
    SaveLoadData::saveTutItem(level.levelNumber, true);
    for (const TutorialItemEntry& entry : entries) {
        const auto name = entry.info.find("name");
        if (name != entry.info.end()) game.getHud()->updateItem(name->second.asString(), 1);
    }
}
