#pragma once
// The item preview: boxes over the cells an item would hit while the player drags it over the
// board.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

class AlgorithmGame;
class Level;
class MainGame;
class Pet;

class FindPets : public eng::Node {
public:
    static FindPets* create();

    void setup(Level* level, AlgorithmGame* game, MainGame* board);
    // Previews what the item would hit on the cell (col, row as floats): a blast for the bomb
    // items (and the hammer on a bomb), the pet alone otherwise; no pet, no boxes.
    void findUseItem(const std::string& name, eng::Vec2 cell);
    void show(const eng::RefVector<Pet*>& pets);
    // Removes every box and forgets the last cell.
    void clear();

    int lastCol() const { return lastCol_; }
    int lastRow() const { return lastRow_; }
    size_t boxCount() const { return getChildrenCount(); }

private:
    int32_t lastCol_ = -1;
    int32_t lastRow_ = -1;
    eng::RefPtr<Level> level_;
    eng::RefPtr<AlgorithmGame> game_;
    MainGame* board_ = nullptr;
};
