/*
 * Asks the rules which pets an item would hit on a cell and lays a box sprite over each. A new
 * preview replaces the old boxes, and without a level or rules it only clears.
 */
#include "src/game/FindPets.h"

#include "engine/nodes/Sprite.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/ItemUse.h"
#include "src/game/MainGame.h"
#include "src/rules/AlgorithmGame.h"

using namespace eng;

FindPets* FindPets::create() { return eng::createAutoreleased<FindPets>(); }

void FindPets::setup(Level* level, AlgorithmGame* game, MainGame* board) {
    level_ = level;
    game_ = game;
    board_ = board;
}

void FindPets::findUseItem(const std::string& name, Vec2 cell) {
    const int col = int(cell.x), row = int(cell.y);
    Pet* pet = level_ ? level_->petAt(col, row) : nullptr;
    if (!pet || !game_) {
        clear();
        return;
    }
    const int id = pet->id;
    // The pet wears the bomb's id only for this query and gets its own back before anything is
    // drawn.
    if (const int bomb = ItemUse::bombIdForItem(name)) pet->id = bomb;
    const RefVector<Pet*> pets = game_->matchesRemovePetByBomb(pet);
    pet->id = id;
    show(pets);
    // Set after show, because the clear inside it resets both to -1.
    lastCol_ = col;
    lastRow_ = row;
}

void FindPets::show(const RefVector<Pet*>& pets) {
    clear();
    for (Pet* pet : pets) {
        Sprite* box = Sprite::createWithSpriteFrameName("findBox.png");
        if (!box) continue;
        box->setPosition(Board::pointForCoord(pet->col, pet->row, Vec2(0.5f, 0.5f)));
        addChild(box);
    }
}

void FindPets::clear() {
    removeAllChildren();
    lastCol_ = -1;
    lastRow_ = -1;
}
