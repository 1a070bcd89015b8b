#pragma once
// Makes the board's pets and tiles (autoreleased; the level's grid takes its own reference).

class Pet;
class Tile1;

class Factory {
public:
    static Pet* createPet(int id, int col, int row);
    static Tile1* createTile(int col, int row);
};
