#include "tools/bot/BotValue.h"

#include <algorithm>

#include "engine/base/RefVector.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/HudCounters.h"

namespace {

constexpr double kPet = 1.0;
constexpr double kObstacle = 3.0;
constexpr double kFlower = 12.0;
constexpr double kBombGoal = 10.0;
constexpr double kScoreUnit = 60.0;  // about one pet's worth of a chain's score

int bombGoalsLeft(const HudCounters& c) { return c.bombColumnLeft + c.bombRowLeft + c.bombSurroundingLeft; }

// Bombs of a kind (a set bomb's id) the goal still asks for.
int bombsWanted(const HudCounters& c, int id) {
    return id == PetId::kBombRow      ? c.bombRowLeft
           : id == PetId::kBombColumn ? c.bombColumnLeft
           : id == PetId::kBombAround ? c.bombSurroundingLeft
                                      : 0;
}

// Bombs of a kind still to be made: those the goal asks for less those set on the board already.
int bombsToArm(const Level& level, const HudCounters& c, int id) {
    int set = 0;
    for (int col = 0; col < level.width; ++col) {
        for (int row = 0; row < level.height; ++row) {
            const Pet* pet = level.petAt(col, row);
            set += pet && pet->id == id;
        }
    }
    return std::max(0, bombsWanted(c, id) - set);
}

// A blast, for the bomb goals: the wanted bombs it sets off (the tapped one and those its waves
// reach) and the unset bombs it takes, which are lost to the goal.
double blastForBombGoals(const HudCounters& c, const eng::RefVector<Pet*>& blast) {
    int wanted[PetId::kBombUnset + 1] = {};
    for (int id = PetId::kBombRow; id <= PetId::kBombAround; ++id) wanted[id] = bombsWanted(c, id);
    double value = 0;
    for (const Pet* pet : blast) {
        if (pet->id == PetId::kBombUnset) {
            value -= 0.5 * kBombGoal;
        } else if (pet->id >= PetId::kBombRow && pet->id <= PetId::kBombAround && wanted[pet->id] > 0) {
            --wanted[pet->id];
            value += kBombGoal;
        }
    }
    return value;
}

// Unset bombs beside a chain take the kind its shape sets: each is a bomb goal nearer when that
// kind is still to be made, and a chance spent when it is not.
double armingForBombGoals(const Level& level, const HudCounters& c, AlgorithmGame& rules,
                          const eng::RefVector<Pet*>& chain) {
    const int armed = int(rules.unsetBombsBeside(chain).size());
    if (armed == 0) return 0;
    const int useful = std::min(armed, bombsToArm(level, c, AlgorithmGame::bombKindOfChain(chain)));
    return kBombGoal * 0.8 * useful - kBombGoal * 0.5 * (armed - useful);
}

// Flowers still to collect. One on the board is nearer the more rows it has come down: a
// player sees that progress long before the flower is collected, and so must the valuation.
double flowersLeft(const Level& level, const HudCounters& c) {
    const int left = std::max(0, c.flowerLeft);
    if (left == 0) return 0;
    double value = 0;
    int onBoard = 0;
    const double top = std::max(1, level.height - 1);
    for (int col = 0; col < level.width; ++col) {
        for (int row = 0; row < level.height; ++row) {
            const Pet* pet = level.petAt(col, row);
            if (!pet || !pet->isPetMission() || onBoard == left) continue;
            ++onBoard;
            value += kFlower * (0.4 + 0.6 * row / top);
        }
    }
    return value + kFlower * (left - onBoard);
}

}  // namespace

double BotValue::targetsLeft(const Level& level, const HudCounters& c) {
    double left = 0;
    for (int id = PetId::kFirstNormal; id <= PetId::kLastNormal; ++id) left += kPet * std::max(0, c.petLeft[id]);
    if (level.clearMud) left += kObstacle * std::max(0, c.mudLeft);
    if (level.clearStumps) left += kObstacle * std::max(0, c.stumpLeft);
    left += flowersLeft(level, c);
    left += kBombGoal * std::max(0, bombGoalsLeft(c));
    left += std::max(0, level.targetScore - c.score) / kScoreUnit;
    return left;
}

double BotValue::move(const BotBoard& board, const BotMove& move) {
    const Level& level = board.level;
    const HudCounters& c = board.counters;
    eng::RefVector<Pet*> pets;
    for (const BoardCell& cell : move.cells) {
        if (Pet* pet = level.petAt(cell.col, cell.row)) pets.pushBack(pet);
    }
    if (pets.empty()) return 0;
    const bool scoreWanted = c.score < level.targetScore;
    AlgorithmGame& rules = board.rules;
    if (move.isTap()) {
        // A blast takes a row, a column or a square: about eight pets.
        const double pets8 = 8 * (scoreWanted ? 0.5 : 0.2) +
                             kObstacle * 0.5 * ((level.clearMud && c.mudLeft > 0) + (level.clearStumps && c.stumpLeft > 0));
        if (bombGoalsLeft(c) == 0) return pets8;
        return pets8 + blastForBombGoals(c, rules.matchesRemovePetByBomb(pets.front()));
    }
    const int id = pets.front()->id;
    const int n = int(pets.size());
    double value = 0;
    if (id >= PetId::kFirstNormal && id <= PetId::kLastNormal && c.petLeft[id] > 0) value += kPet * std::min(n, c.petLeft[id]);
    // Chains score more than linearly; a long one is worth having for the score alone.
    value += (scoreWanted ? 0.6 : 0.15) * n * (1.0 + 0.1 * n);
    if (level.clearMud && c.mudLeft > 0) value += kObstacle * double(rules.matchesRemoveMuds(pets).size());
    if (level.clearStumps && c.stumpLeft > 0) value += kObstacle * double(rules.matchesRemoveStumpsSurroundingPet(pets).size());
    // Chains hold pets the other targets need.
    value += 1.5 * double(rules.matchesRemoveChainSurroundingPet(pets).size());
    if (n >= 7 && rules.canCreateBomb()) value += bombGoalsLeft(c) > 0 ? kBombGoal : 3.0;
    if (bombGoalsLeft(c) > 0) value += armingForBombGoals(level, c, rules, pets);
    // Pets taken under a flower bring it down.
    if (c.flowerLeft > 0) {
        for (const Pet* pet : pets) {
            for (int row = pet->row + 1; row < level.height; ++row) {
                const Pet* above = level.petAt(pet->col, row);
                if (above && above->isPetMission()) value += kFlower * 0.25;
            }
        }
    }
    return value;
}
