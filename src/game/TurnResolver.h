#pragma once
// The fixed order in which a turn changes the board: a released chain (bombs beside it set,
// obstacles around it hit, its pets eaten) and a blast (obstacles in reach hit, pets removed).
#include "engine/base/RefVector.h"

class MainGame;
class Pet;

class TurnResolver {
public:
    // A released chain of three or more: sets bombs, hits obstacles, eats the pets, spends a move.
    static void resolveChain(MainGame& game, const eng::RefVector<Pet*>& chain);
    // A tapped set bomb goes off and spends a move; an unset bomb does nothing.
    static void tapBomb(MainGame& game, Pet* bomb);
    // The obstacles a blast reaches (muds, stumps, chains, then barriers) and its pets removed.
    static void blast(MainGame& game, const eng::RefVector<Pet*>& victims);
    // The obstacles a blast reaches without the removal (the bonus removes first).
    static void blastObstacles(MainGame& game, const eng::RefVector<Pet*>& victims);
};
