#pragma once
// Draws the board: floors and obstacles of each tile, the outline, and a pet's sprite.
#include "engine/base/RefVector.h"

class MainGame;
class Pet;
class Tile1;

class BoardDrawing {
public:
    static void addSpritePet(MainGame& game, Pet* pet);
    // Draws only the pets that have no sprite yet.
    static void addSpritePets(MainGame& game, const eng::RefVector<Pet*>& pets);
    static void addSpriteTiles(MainGame& game, Tile1* tile);
    // The board's outline from the grid corners.
    static void addSpriteBoard(MainGame& game);
    // Every tile, bottom row first, then the outline.
    static void addTiles(MainGame& game);
    // On a board where nothing moves or can fall any more: pet cells left empty (no pet can ever
    // reach them while the board stays as it is, under a wide fence) are drawn closed, and a
    // closed cell a pet reaches again (the fence broke) opens.
    static void markClosedCells(MainGame& game);
};
