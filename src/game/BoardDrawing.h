#pragma once
// Draws the board: floors and obstacles of each tile, the outline, and a pet's sprite.
class MainGame;
class Pet;
class Tile1;

class BoardDrawing {
public:
    static void addSpritePet(MainGame& game, Pet* pet);
    static void addSpriteTiles(MainGame& game, Tile1* tile);
    static void addSpriteBoard(MainGame& game);
};
