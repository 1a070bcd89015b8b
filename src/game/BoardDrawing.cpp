/*
 * Turns the level's tiles and pets into sprites on the board's layers: floor, blocks, mud, stumps
 * and outline at the back, chains and barriers in front, pets on their own layer. addTiles draws
 * the fixed parts in one pass. addSpritePet stores the sprite in the pet, which is how
 * addSpritePets knows which pets are done. markClosedCells remembers its sprites in the turn
 * state, so it can be called repeatedly and touches only the cells whose state has changed.
 */
#include "src/game/BoardDrawing.h"

#include <cstdint>
#include <string>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/BoardOutline.h"
#include "src/game/MainGame.h"

using namespace eng;

namespace {

const Vec2 kCentre(0.5f, 0.5f);
constexpr uint8_t kSilverChainOpacity = 170;

// Puts an obstacle's sprite (made with the tile) on the display, once.
void show(TileObstacle& obstacle, Node* layer, int z, Vec2 position) {
    // An absent obstacle is skipped here, so addSpriteTiles can pass every kind without asking
    // first. One that already has a parent stays where it is.
    if (!obstacle || !obstacle.sprite || obstacle.sprite->getParent()) return;
    obstacle.sprite->setPosition(position);
    layer->addChild(obstacle.sprite.get(), z);
}

}  // namespace

void BoardDrawing::addSpritePet(MainGame& game, Pet* pet) {
    if (!pet) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(pet->petFrame());
    // Without a frame the pet still gets an empty sprite, so the code below has one to place and
    // store.
    if (!sprite) sprite = Sprite::create();
    sprite->setAnchorPoint(Vec2(0.5f, 0));
    // The same point, the middle of the lower edge, is used for the cell and for the sprite's
    // anchor, so pets of different heights stand on the cell's floor.
    const Vec2 position = game.pointForCoord(pet->col, pet->row, Vec2(0.5f, 0));
    sprite->setPosition(position);
    // The old sprite must go before the pointer is replaced, or it would stay on the layer with no
    // pet referring to it.
    if (pet->sprite) pet->removeSprite();
    pet->sprite = sprite;
    pet->targetPosition = position;
    game.getPetLayer()->addChild(sprite);
    pet->runParticle();
}

void BoardDrawing::addSpriteTiles(MainGame& game, Tile1* tile) {
    if (!tile || tile->tileNull) return;
    const Vec2 centre = game.pointForCoord(tile->col, tile->row, kCentre);
    Node* back = game.getBackLayer();
    Node* front = game.getFrontLayer();
    // A chequered floor: cells (0, 0) and (1, 1) take tile0.png, cells (1, 0) and (0, 1) take
    // tile1.png.
    const std::string floor = "tile" + std::to_string((tile->col + tile->row) % 2) + ".png";
    if (Sprite* ground = Sprite::createWithSpriteFrameName(floor)) {
        ground->setTextureEdge(TextureEdge::Clamp);  // the floor's squares meet edge to edge on a scaled board
        ground->setPosition(centre);
        // At z -1 the ground lies under the block, mud, stumps and outline, which share z 0 on
        // this layer.
        back->addChild(ground, -1);
    }
    if (tile->block) {
        Sprite* block = Sprite::createWithSpriteFrame(Tile1::blockFrame());
        if (block) {
            block->setPosition(centre);
            back->addChild(block, 0);
        }
    }
    show(tile->chainSilver, front, 0, centre);
    // The pet under a silver chain must stay easy to read: its colour decides the chain.
    if (tile->chainSilver && tile->chainSilver.sprite) tile->chainSilver.sprite->setOpacity(kSilverChainOpacity);
    // The z values stack the front layer: silver chain 0, gold chain 1, barriers 2.
    show(tile->chainGold, front, 1, centre);
    show(tile->mud, back, 0, centre);
    show(tile->barrierHori, front, 2, centre);
    show(tile->barrierVert, front, 2, centre);
    show(tile->barrierBlockHori, front, 2, centre);
    show(tile->barrierBlockVert, front, 2, centre);
    show(tile->stumps, back, 0, centre);
}

void BoardDrawing::addSpriteBoard(MainGame& game) {
    const Level& level = *game.getLevel();
    // Both loops include the upper bound because corners outnumber cells by one each way: 9 by 9
    // cells have 10 by 10 corners.
    for (int i = 0; i <= level.height; ++i) {
        for (int j = 0; j <= level.width; ++j) {
            for (const char* frame : BoardOutline::framesForMask(BoardOutline::cornerMask(level, i, j))) {
                if (Sprite* piece = Sprite::createWithSpriteFrameName(frame)) {
                    piece->setTextureEdge(TextureEdge::Clamp);  // outline bands run on across pieces
                    // Corner (i, j) is the lower left corner of cell (j, i), and the piece is
                    // centred on it.
                    piece->setPosition(j * MainGame::kCell, i * MainGame::kCell);
                    game.getBackLayer()->addChild(piece, 0);
                }
            }
        }
    }
}

void BoardDrawing::addSpritePets(MainGame& game, const RefVector<Pet*>& pets) {
    for (Pet* pet : pets) {
        // The sprite is read before addSpritePet can test for null, so the list must not hold null
        // pets.
        if (!pet->sprite) addSpritePet(game, pet);
    }
}

void BoardDrawing::addTiles(MainGame& game) {
    Level& level = *game.getLevel();
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            if (Tile1* tile = level.tileAt(col, row)) addSpriteTiles(game, tile);
        }
    }
    addSpriteBoard(game);
}

void BoardDrawing::markClosedCells(MainGame& game) {
    Level& level = *game.getLevel();
    auto& marks = game.turn().closedMarks;
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            const Tile1* tile = level.tileAt(col, row);
            const bool closed = tile && tile->containPet() && !level.petAt(col, row);
            // The index uses the largest column count, not the level's width, so a cell keeps its
            // slot on any board. The reference lets the assignments below write into the stored
            // array.
            Sprite*& mark = marks[size_t(row * Board::kMaxCols + col)];
            // Nothing to do when a closed cell already has its mark or an open cell has none;
            // repeated calls therefore do not restart the fade.
            if (closed == (mark != nullptr)) continue;
            if (!closed) {
                mark->removeFromParent();
                // The array holds a plain pointer and the layer held the reference, so the pointer
                // must not be used after the removal.
                mark = nullptr;
                continue;
            }
            // The floor drawn as blocked, faded in so it does not pop.
            mark = Sprite::createWithSpriteFrame(Tile1::blockFrame());
            // A mark must exist even without a frame, since a null slot means "not marked" and the
            // next line uses it.
            if (!mark) mark = Sprite::create();
            mark->setPosition(game.pointForCoord(col, row, kCentre));
            mark->setOpacity(0);
            mark->runAction(FadeTo::create(0.3f, 255));
            game.getBackLayer()->addChild(mark, 0);
        }
    }
}
