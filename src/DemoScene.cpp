/*
 * Sets up the application's view, search path and sprite sheets, then runs one scene built
 * entirely from sprites and clipping nodes. The set-up order matters: the scene looks up frames by
 * name, so the sheets must be in the cache before it is built. The scene stacks background, board
 * and panel by z-order, and the board in turn stacks tiles, pets and the overlay. Whatever hangs
 * under the board uses unscaled 90-unit cells; the board node alone applies the scale and the
 * place on screen.
 */
#include "DemoScene.h"

#include "Config.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

using namespace eng;

namespace {

constexpr int kCols = 8, kRows = 9, kCell = 90;
constexpr float kBoardScale = 0.8f;  // the board's scale on a 4:3 screen with 9 rows

Vec2 cellCentre(int col, int row) { return Vec2(col * kCell + kCell / 2.0f, row * kCell + kCell / 2.0f); }

// The bottom-left anchor makes the rectangle grow right and up from its position, so as the pets'
// stencil, left at (0, 0), it spans exactly the board. An image without a size keeps its own
// scale, as the division would be by zero.
Sprite* blackRect(float width, float height) {
    Sprite* black = Sprite::create("res2/black.png");
    black->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const Size size = black->getContentSize();
    if (size.width > 0 && size.height > 0) black->setScale(width / size.width, height / size.height);
    return black;
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept; the design resolution below needs one either way.
    if (!director->getView()) director->setView(View::create(Config::APP_NAME, Size(720, 960)));
    director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    director->setAnimationInterval(1.0 / 60);
    FileUtils::getInstance().setSearchPaths({"../../Resources"});
    for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"}) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    director->runWithScene(DemoScene::createScene());
    return true;
}

Scene* DemoScene::createScene() {
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const Vec2 centre = origin + Vec2(visible.width / 2, visible.height / 2);
    Scene* scene = Scene::create();

    Sprite* background = Sprite::create("res2/bg_1.png");
    background->setPosition(centre);
    scene->addChild(background, 0);

    const float W = kCols * kCell, H = kRows * kCell;
    Node* board = Node::create();
    board->setScale(kBoardScale);
    // Scaling shrinks the board toward its bottom-left corner, so half of the lost size is added
    // back to keep it centred: 720 x 0.2 / 2 = 72 across and 810 x 0.2 / 2 = 81 up, less 30 to sit
    // lower. The 0.2 is 1 - kBoardScale and must change with it.
    board->setPosition(centre - Vec2(W / 2, H / 2) + Vec2(W * 0.2f * 0.5f, H * 0.2f * 0.5f - 30));
    scene->addChild(board, 1);

    Node* backLayer = Node::create();
    board->addChild(backLayer, 1);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            Sprite* tile = Sprite::createWithSpriteFrameName((col + row) % 2 ? "tile1.png" : "tile0.png");
            tile->setPosition(cellCentre(col, row));
            backLayer->addChild(tile, -1);
        }
    }

    // Pets are clipped to the board, so new ones appear to drop in from its top edge.
    ClippingNode* petLayer = ClippingNode::create(blackRect(W, H));
    board->addChild(petLayer, 2);
    // A fixed seed gives the same board on each run. Unsigned arithmetic wraps, and the higher
    // bits pick an id from 1 to 5: the first step gives 54236, and 54236 % 5 + 1 = 2, so the
    // bottom-left pet is pet2.png.
    unsigned seed = 12345;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            seed = seed * 1103515245u + 12345u;
            const int id = 1 + int((seed >> 16) % 5);
            Sprite* pet = Sprite::createWithSpriteFrameName("pet" + std::to_string(id) + ".png");
            pet->setAnchorPoint(Vec2(0.5f, 0));
            pet->setPosition(col * kCell + kCell / 2.0f, float(row * kCell));
            if (row == kRows - 1 && col == 3) {
                // Falls from above the board into the top row, again and again.
                pet->setPositionY(float((row + 1) * kCell));
                // Down 90, then up 90 in no time: each round ends where it began, at y = 810, so
                // repeating it does not drift.
                pet->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.6f, Vec2(0, -kCell)), DelayTime::create(0.6f),
                                     MoveBy::create(0, Vec2(0, kCell)))));
            }
            if (row == 4 && col == 2) pet->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
            if (row == 2 && col == 5) pet->setColor(Color3B(255, 180, 120));
            petLayer->addChild(pet);
        }
    }

    // The tutorial overlay: the screen dimmed except two holes over the cells of a chain.
    Node* holes = Node::create();
    ClippingNode* overlay = ClippingNode::create(holes);
    overlay->setInverted(true);
    board->addChild(overlay, 100);
    // The overlay is scaled with the board, so the sheet is made larger to make up for it: 2.1 -
    // 0.8 = 1.3, and 1.3 x 0.8 = 1.04 of the visible size, a little more than the screen.
    Sprite* dim = blackRect(visible.width * (2.1f - kBoardScale), visible.height * (2.1f - kBoardScale));
    // The screen's corner in board coordinates; the board's position and scale must be set before
    // this conversion.
    dim->setPosition(board->convertToNodeSpace(origin));
    dim->setOpacity(200);
    overlay->addChild(dim);
    for (Vec2 cell : {Vec2(2, 3), Vec2(3, 3), Vec2(4, 4)}) {
        Sprite* hole = Sprite::createWithSpriteFrameName("MaskTile.png");
        hole->setPosition(cellCentre(int(cell.x), int(cell.y)));
        holes->addChild(hole);
    }
    Sprite* hand = Sprite::createWithSpriteFrameName("handTutItem.png");
    hand->setAnchorPoint(Vec2(0.5f, 1));
    hand->setPosition(cellCentre(2, 3));
    // The last move takes no time and returns the hand to the first cell, so each round traces the
    // chain in the same direction.
    hand->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.5f, cellCentre(3, 3)),
                                                           MoveTo::create(0.5f, cellCentre(4, 4)),
                                                           DelayTime::create(0.5f), MoveTo::create(0, cellCentre(2, 3)))));
    overlay->addChild(hand, 10);

    // A popup panel over the dimmed screen.
    Sprite* panel = Sprite::createWithSpriteFrameName("panel.png");
    panel->setPosition(centre.x, origin.y + visible.height - 170);
    scene->addChild(panel, 5);
    Sprite* title = Sprite::createWithSpriteFrameName("text_great.png");
    title->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(title);
    return scene;
}
