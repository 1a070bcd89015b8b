/*
 * Decides how the player's chain grows and shrinks, and mirrors it as line sprites. Pets are
 * offered one at a time to matchesConnectPet, which compares each with the chain's last pet and
 * asks canConnectPet whether the edges between them are open; addLine is then called to bring the
 * sprites in step. An edge is stored once: a tile owns its right and bottom edges, so a left or
 * top edge is read from the neighbour. Rows count upward. The hint search runs the same matching
 * on the same chain, so it discards a chain in progress.
 */
#include "src/rules/AlgorithmConnectPet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/nodes/Sprite.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/support/Sound.h"

AlgorithmConnectPet* AlgorithmConnectPet::create(Level* level) {
    return eng::createAutoreleased<AlgorithmConnectPet>(level);
}

bool AlgorithmConnectPet::init(Level* level) {
    level_ = level;
    return level != nullptr;
}

void AlgorithmConnectPet::setTutorialCheck(TutorialCheck check) { tutorialCheck_ = std::move(check); }

bool AlgorithmConnectPet::tutorialAccepts(Pet* pet, int place) const {
    return !tutorialCheck_ || tutorialCheck_(pet, place);
}

// A missing tile (off the board) has closed edges and holds nothing.
bool AlgorithmConnectPet::edgeRightOpen(int col, int row) const {
    const Tile1* tile = level_->tileAt(col, row);
    return tile && tile->isConnectPetRight();
}

bool AlgorithmConnectPet::edgeBottomOpen(int col, int row) const {
    const Tile1* tile = level_->tileAt(col, row);
    return tile && tile->isConnectPetBottom();
}

bool AlgorithmConnectPet::holdsPet(int col, int row) const {
    const Tile1* tile = level_->tileAt(col, row);
    return tile && tile->containPet();
}

// The shared edge belongs to the left tile: for columns 3 and 4 it is the right edge of column 3.
bool AlgorithmConnectPet::canConnectPetLeftRight(Pet* a, Pet* b) const {
    return edgeRightOpen(std::min(a->col, b->col), a->row);
}

// The shared edge belongs to the upper tile: for rows 4 and 5 it is the bottom edge of row 5.
bool AlgorithmConnectPet::canConnectPetTopBot(Pet* a, Pet* b) const {
    return edgeBottomOpen(a->col, std::max(a->row, b->row));
}

bool AlgorithmConnectPet::canConnectPetCrossTopLeft_BotRight(Pet* a, Pet* b) const {
    const int left = std::min(a->col, b->col), right = left + 1;
    const int bottom = std::min(a->row, b->row), top = bottom + 1;
    // Around the lower corner BL: its two edges. Around the upper corner TR: its two edges, and TR
    // must be able to hold a pet unless TL's bottom edge is free as well.
    const bool lower = edgeBottomOpen(left, top) && edgeRightOpen(left, bottom);
    // With pets at (2, 5) and (3, 4), this route leaves (2, 5) by its right edge and drops through
    // the bottom edge of (3, 5).
    const bool upper = edgeRightOpen(left, top) && edgeBottomOpen(right, top) &&
                       (holdsPet(right, top) || edgeBottomOpen(left, top));
    return lower || upper;
}

bool AlgorithmConnectPet::canConnectPetCrossBotLeft_RightTop(Pet* a, Pet* b) const {
    const int left = std::min(a->col, b->col), right = left + 1;
    const int bottom = std::min(a->row, b->row), top = bottom + 1;
    // Around the lower corner BR: BL's right edge and TR's bottom edge. Around the upper corner
    // TL: its two edges, and TL must hold a pet unless TR's bottom edge is free as well.
    const bool lower = edgeRightOpen(left, bottom) && edgeBottomOpen(right, top);
    // With pets at (2, 4) and (3, 5), both edges here belong to the corner tile (2, 5).
    const bool upper = edgeBottomOpen(left, top) && edgeRightOpen(left, top) &&
                       (holdsPet(left, top) || edgeBottomOpen(right, top));
    return lower || upper;
}

bool AlgorithmConnectPet::canConnectPet(Pet* a, Pet* b) const {
    if (!a || !b || a == b) return false;
    const int dc = b->col - a->col, dr = b->row - a->row;
    // The corner checks take the right column as left + 1 and the top row as bottom + 1, so
    // farther pets must be refused first.
    if (std::abs(dc) > 1 || std::abs(dr) > 1 || (dc == 0 && dr == 0)) return false;
    if (dr == 0) return canConnectPetLeftRight(a, b);
    if (dc == 0) return canConnectPetTopBot(a, b);
    // Opposite corners TL / BR when the upper pet is the left one.
    if (dr == -dc) return canConnectPetCrossTopLeft_BotRight(a, b);
    return canConnectPetCrossBotLeft_RightTop(a, b);
}

void AlgorithmConnectPet::playLinkSound() const {
    // Chains longer than 15 keep playing sound 15.
    const int n = std::min<int>(static_cast<int>(chain_.size()), 15);
    Sound::getInstance()->PlaySoundEffect("sfx/sound_link" + std::to_string(n) + ".mp3");
}

void AlgorithmConnectPet::matchesConnectPet(Pet* pet, bool visual) {
    if (!pet || pet->busy || pet->fallDirection != 0) return;
    if (chain_.empty()) {
        if (!tutorialAccepts(pet, 0)) return;
        chain_.pushBack(pet);
    } else {
        Pet* last = chain_.back();
        // The finger resting on the last pet offers it again and again, which must change nothing.
        if (pet == last || pet->id != last->id) return;
        if (std::abs(pet->col - last->col) > 1 || std::abs(pet->row - last->row) > 1) return;
        // This runs before the step-back case, so going back also needs an open link.
        if (!canConnectPet(pet, last)) return;
        // A chain of one has no last but one pet, so it is handled before the index size - 2 is
        // used.
        if (chain_.size() == 1) {
            if (!tutorialAccepts(pet, 1)) return;
            chain_.pushBack(pet);
        } else if (chain_[chain_.size() - 2] == pet) {
            // The finger went back: drop the last pet.
            eng::RefPtr<Pet> dropped = last;
            chain_.popBack();
            dropped->animationUnSelected();
            if (visual) playLinkSound();
            return;
        } else if (chain_.contains(pet)) {
            return;  // a chain never crosses itself
        } else {
            if (!tutorialAccepts(pet, static_cast<int>(chain_.size()))) return;
            chain_.pushBack(pet);
        }
    }
    if (visual) {
        pet->animationSelected();
        playLinkSound();
    }
}

void AlgorithmConnectPet::addLine(eng::Node* layer) {
    if (chain_.empty() || lines_.size() + 1 == chain_.size()) return;
    // Each call adds or removes at most one line, so it has to follow every change of the chain.
    // Here the chain has at least two pets, which makes size - 2 a valid index.
    if (lines_.size() + 1 < chain_.size()) {
        const Pet* from = chain_[chain_.size() - 2];
        const Pet* to = chain_.back();
        eng::Sprite* line = eng::Sprite::createWithSpriteFrameName("lineOut.png");
        if (!line) line = eng::Sprite::create();
        // Anchored at the middle of its left end, the line turns about the centre of the pet it
        // starts from.
        line->setAnchorPoint({0.0f, 0.5f});
        line->setPosition(Board::pointForCoord(from->col, from->row, eng::Vec2::ANCHOR_MIDDLE));
        // The factor turns radians into degrees. A link up and to the right gives atan2(1, 1), 45
        // degrees, and is set as -45.
        line->setRotation(static_cast<float>(-std::atan2(to->row - from->row, to->col - from->col) * 57.29578));
        eng::Sprite* inner = eng::Sprite::createWithSpriteFrameName("lineIn.png");
        if (!inner) inner = eng::Sprite::create();
        inner->setAnchorPoint({0.0f, 0.0f});
        inner->setPosition({0.0f, 0.0f});
        inner->setColor(to->getColor());
        line->addChild(inner);
        if (layer) layer->addChild(line);
        lines_.pushBack(line);
        return;
    }
    // The chain shrank by one.
    lines_.back()->removeFromParent();
    lines_.popBack();
}

// The swap empties the member before the first animation call. The lines stay until removeLine.
void AlgorithmConnectPet::unSelectPet() {
    eng::RefVector<Pet*> pets;
    pets.swap(chain_);
    for (Pet* pet : pets) pet->animationUnSelected();
}

// Needed once the chain is emptied, because addLine returns at once for an empty chain.
void AlgorithmConnectPet::removeLine() {
    for (eng::Sprite* line : lines_) line->removeFromParent();
    lines_.clear();
}

eng::RefVector<Pet*> AlgorithmConnectPet::findHint() {
    static constexpr int kWindow[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (int r = 0; r < level_->height; ++r) {
        for (int c = 0; c < level_->width; ++c) {
            chain_.clear();
            // The window is read from its lower left cell to its upper right one, and the first
            // pet accepted fixes the id. If the bottom row holds ids 4, 4, 2 and the next row
            // begins with 4, the two 4s join, the 2 is refused and the third 4 joins diagonally if
            // that link is open.
            for (const auto& d : kWindow) {
                const int col = c + d[0], row = r + d[1];
                Pet* pet = level_->petAt(col, row);
                const Tile1* tile = level_->tileAt(col, row);
                // matchesConnectPet does not look at the tile's state or at mission pets, so both
                // are filtered here.
                if (!pet || !tile || pet->isPetMission() || !tile->isSelectPet()) continue;
                matchesConnectPet(pet, false);
            }
            if (chain_.size() >= 3) {
                eng::RefVector<Pet*> hint;
                hint.swap(chain_);
                return hint;
            }
        }
    }
    // The last window's partial chain must not leak into the player's next drag.
    chain_.clear();
    return {};
}
