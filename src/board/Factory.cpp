/*
 * Makes pets and tiles that already know their cell; putting them in a grid and retaining them is
 * the caller's part.
 */
#include "src/board/Factory.h"

#include "src/board/Pet.h"
#include "src/board/Tile1.h"

Pet* Factory::createPet(int id, int col, int row) {
    Pet* pet = Pet::create();
    pet->id = id;
    pet->col = col;
    pet->row = row;
    return pet;
}

Tile1* Factory::createTile(int col, int row) {
    Tile1* tile = Tile1::create();
    tile->col = col;
    tile->row = row;
    return tile;
}
