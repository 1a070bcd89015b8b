/*
 * Lists the moves open to the bot by scanning the board column by column. A pet carrying a bomb of
 * kind 1 to 3 gives a move of one cell, while a normal pet starts a depth-first search for chains
 * through its eight neighbours. Both write to one list, and the search stops once that list
 * reaches the cap.
 */
#include "tools/bot/BotChains.h"

#include <cstdlib>

#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmConnectPet.h"

namespace {

// Rejects empty cells and pets that are busy, falling or mission pets before asking the tile,
// which must exist and allow selection.
bool selectable(const Level& level, const Pet* pet) {
    if (!pet || pet->busy || pet->fallDirection != 0 || pet->isPetMission()) return false;
    const Tile1* tile = level.tileAt(pet->col, pet->row);
    return tile && tile->isSelectPet();
}

struct Search {
    const Level& level;
    const AlgorithmConnectPet& connect;
    int maxLength;
    size_t cap;
    std::vector<BotMove>& out;
    std::vector<Pet*> path;

    bool inPath(const Pet* pet) const {
        for (const Pet* p : path) {
            if (p == pet) return true;
        }
        return false;
    }

    // Records the path at every length from 3 up and then tries to lengthen it, so A-B-C-D yields
    // both A-B-C and A-B-C-D. The path is restored after each neighbour, and maxLength bounds the
    // recursion.
    void extend() {
        if (out.size() >= cap) return;
        if (path.size() >= 3) {
            BotMove move;
            for (const Pet* p : path) move.cells.push_back({p->col, p->row});
            out.push_back(std::move(move));
        }
        if (int(path.size()) >= maxLength) return;
        Pet* last = path.back();
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                if (dc == 0 && dr == 0) continue;
                const int col = last->col + dc, row = last->row + dr;
                if (!level.isInside(col, row)) continue;
                Pet* next = level.petAt(col, row);
                if (!selectable(level, next) || next->id != last->id || inPath(next)) continue;
                if (!connect.canConnectPet(last, next)) continue;
                path.push_back(next);
                extend();
                path.pop_back();
                if (out.size() >= cap) return;
            }
        }
    }
};

}  // namespace

std::vector<BotMove> BotChains::find(const Level& level, const AlgorithmConnectPet& connect, int maxLength, size_t cap) {
    std::vector<BotMove> moves;
    Search search{level, connect, maxLength, cap, moves, {}};
    for (int col = 0; col < level.width; ++col) {
        for (int row = 0; row < level.height; ++row) {
            Pet* pet = level.petAt(col, row);
            if (!selectable(level, pet)) continue;
            const int bomb = pet->haveBomb();
            if (bomb >= 1 && bomb <= 3) {
                moves.push_back(BotMove{{{col, row}}});
            } else if (pet->isPetNormal()) {
                // Starts a fresh path holding only this pet, since extend() reads path.back() and
                // needs at least one entry.
                search.path.assign(1, pet);
                search.extend();
            }
            // Reaching the cap ends the scan, so a cut list favours the lower columns.
            if (moves.size() >= cap) return moves;
        }
    }
    return moves;
}
