#pragma once
// One entry of the item catalogue: an item or booster with its picture, texts and three packs.
#include <string>

#include "engine/base/Ref.h"

class StoreItem : public eng::Ref {
public:
    // Autoreleased, like every game object.
    static StoreItem* create();

    int id = 0;
    std::string name;        // the key in code and on buttons ("bomb_r", "+5 Moves", ...)
    std::string picture;     // a sprite-frame name
    std::string description;
    std::string displayName;
    bool booster = false;
    int quantity1 = 0;
    int price1 = 0;
    int quantity2 = 0;
    int price2 = 0;
    int quantity3 = 0;
    int price3 = 0;

    // Pack k, 1 to 3 (any other k reads as pack 3).
    int quantity(int pack) const { return pack == 1 ? quantity1 : pack == 2 ? quantity2 : quantity3; }
    int price(int pack) const { return pack == 1 ? price1 : pack == 2 ? price2 : price3; }
};
