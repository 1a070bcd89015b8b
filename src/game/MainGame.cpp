/*
 * Owns the board's node tree, rules objects and touch listener, and drives play frame by frame.
 * init builds the layers that need no level; newGame then binds a Hud and a level, creates the
 * rules and lays out the board; start shuffles, draws the tiles and schedules update. Each update
 * advances the falling first, and only a still board goes on to the power sweep, the tutorial, the
 * hint and the end check. The turn state is shared with the helper classes, which take the board
 * as their argument.
 */
#include "src/game/MainGame.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/BoardDrawing.h"
#include "src/game/BoardTouch.h"
#include "src/game/FindPets.h"
#include "src/game/FlowerCollection.h"
#include "src/game/HintShuffle.h"
#include "src/game/ItemUse.h"
#include "src/game/LevelEnd.h"
#include "src/game/PowerSweep.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmFalling.h"
#include "src/rules/AlgorithmGame.h"
#include "src/rules/FallingStep.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/Kit.h"
#include "src/support/ScreenNames.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// A sprite of the one-pixel black picture covering `width` x `height` from its bottom-left corner.
Sprite* blackRect(float width, float height) {
    Sprite* black = Sprite::create("res2/black.png");
    if (!black) black = Sprite::create();
    black->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const Size size = black->getContentSize();
    // The scale is the wanted size over the picture's own; an empty fallback sprite has size 0 and
    // is left unscaled to avoid dividing by it.
    if (size.width > 0 && size.height > 0) black->setScale(width / size.width, height / size.height);
    return black;
}

}  // namespace

MainGame* MainGame::create() { return eng::createAutoreleased<MainGame>(); }

bool MainGame::init() {
    if (!Node::init()) return false;
    boardNode_ = Node::create();
    addChild(boardNode_);

    // All board layers hang under boardNode_, so one scale and position moves them together. From
    // back to front: back layer 1, pets 2, front 3, sweep 4, effects 5.
    petLayer_ = ClippingNode::create();
    boardNode_->addChild(petLayer_, 2);
    backLayer_ = Node::create();
    boardNode_->addChild(backLayer_, 1);
    frontLayer_ = Node::create();
    boardNode_->addChild(frontLayer_, 3);
    sweepLayer_ = ClippingNode::create();
    boardNode_->addChild(sweepLayer_, 4);

    // The effect layer is a sprite so removal effects have a parent in board space; the picture
    // itself is never meant to show.
    effectLayer_ = Sprite::create("res2/black.png");
    if (!effectLayer_) effectLayer_ = Sprite::create();
    effectLayer_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    effectLayer_->setPosition(0, 0);
    effectLayer_->setOpacity(0);
    boardNode_->addChild(effectLayer_, 5);

    findPets_ = FindPets::create();
    boardNode_->addChild(findPets_, 1);

    tutorialNode_ = TutorialNode::create();
    boardNode_->addChild(tutorialNode_, kZTutorial);
    return true;
}

MainGame::~MainGame() = default;

Size MainGame::getBoardSize() const {
    if (!level_) return Size(0, 0);
    return Size(std::trunc(level_->width * kCell), std::trunc(level_->height * kCell));
}

void MainGame::newGame(Hud* hud, Level* level) {
    hud_ = hud;
    level_ = level;
    if (!hud_ || !level_) {
        logError("MainGame::newGame without %s", hud_ ? "a level" : "a Hud");
        return;
    }
    hud_->setBoard(this);
    ItemUse::unlockTutorialItems(*level);
    hud_->setupHud(level);

    // A fresh state drops the previous level's hint, boosters and flags. Whoever supplies boosters
    // must therefore do it after newGame and before start.
    turn_ = TurnState{};

    // Created before layoutBoard, which passes it the board's origin.
    tutorialUseItem_ = TutorialUseItem::create(hud_, this);
    hud_->addChild(tutorialUseItem_, 10);
    connect_ = AlgorithmConnectPet::create(level);
    falling_ = AlgorithmFalling::create(level);
    game_ = AlgorithmGame::create(level);
    TutorialNode* tutorial = tutorialNode_;
    // The chain rules ask the tutorial whether a pet may be taken at a given place, so a tutorial
    // step can limit what the player connects.
    connect_->setTutorialCheck([tutorial](Pet* pet, int place) { return tutorial->checkPetInTut(pet, place); });
    findPets_->setup(level, game_, this);

    layoutBoard();
    // The tutorial's text boxes stay off the bars (the Hud's space is the scene's).
    const Rect area = hud_->playArea();
    tutorialNode_->setFreeArea(Rect(hud_->convertToWorldSpace(area.origin), area.size));

    // The dimming overlay that blasts and the power flash over the whole screen.
    const Size visible = VisibleRect::getVisibleRect().size;
    overlay_ = blackRect(visible.width * 1.5f, visible.height * 1.5f);
    // Converted after layoutBoard, since the result depends on the board's position and scale. The
    // overlay shrinks with the board too, hence the 1.5: at scale 0.8 it still spans 1.2 screens.
    overlay_->setPosition(effectLayer_->convertToNodeSpace(Vec2(0, 0)));
    overlay_->setOpacity(0);
    effectLayer_->addChild(overlay_, 0, kTagOverlay);

    const Size board = getBoardSize();
    // Both layers show only what lies inside the board's rectangle, so pets and sweep effects are
    // cut off at its edges. Each needs its own stencil sprite.
    for (ClippingNode* clipped : {petLayer_, sweepLayer_}) {
        Sprite* stencil = blackRect(board.width, board.height);
        stencil->setPosition(0, 0);
        clipped->setStencil(stencil);
        clipped->setInverted(false);
    }

    bombIndicator_ = Sprite::createWithSpriteFrameName("bomb_w.png");
    if (!bombIndicator_) bombIndicator_ = Sprite::create();
    bombIndicator_->setScale(2);
    bombIndicator_->setVisible(false);
    bombIndicator_->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.5f, 150), FadeTo::create(0.5f, 250))));
    // Added to this node and not to boardNode_, so the board's scale and offset do not apply to
    // it.
    addChild(bombIndicator_, 100);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event*) { return BoardTouch::began(*this, t); };
    touchListener_->onTouchMoved = [this](Touch* t, Event*) { BoardTouch::moved(*this, t); };
    touchListener_->onTouchEnded = [this](Touch* t, Event*) { BoardTouch::ended(*this, t); };
    // A cancelled touch (the app went away) drops the chain instead of playing it.
    touchListener_->onTouchCancelled = [this](Touch*, Event*) {
        bombIndicator_->setVisible(false);
        connect_->unSelectPet();
        connect_->removeLine();
    };
    // Registered here rather than in init, because the handlers use the level's rules objects,
    // which exist only from this point.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    hud_->setTouchListener(touchListener_);
}

void MainGame::layoutBoard() {
    const Size board = getBoardSize();
    const int W = int(board.width), H = int(board.height);
    const Vec2 centre = VisibleRect::center();
    // The origin is the board's bottom-left corner. The integer halves keep the offset from the
    // screen centre whole.
    boardOrigin_ = Vec2(centre.x - float(W / 2), centre.y - float(H / 2));
    const float ratio = Kit::getRatio();
    float scale = 1.0f;
    float shrink = 0.0f;
    float lift = 0.0f;
    // Starting values for screen shapes on which eight or nine rows are too tall; other shapes
    // begin at full size. Here scale and shrink add up to 1.
    if (std::fabs(ratio - 1.333f) < 0.01f && level_->height == 9) {
        scale = 0.8f, shrink = 0.2f, lift = 30;
    } else if (std::fabs(ratio - 1.333f) < 0.01f && level_->height == 8) {
        scale = 0.86f, shrink = 0.14f, lift = 27;
    } else if (std::fabs(ratio - 1.5f) < 0.01f && level_->height == 9) {
        scale = 0.9f, shrink = 0.1f, lift = 30;
    }
    if (shrink > 0) {
        // The board scales from its bottom-left corner, so half of the lost size is added back to
        // keep it centred. A board 630 wide at scale 0.8 loses 126 and moves right by 63.
        boardOrigin_ += Vec2(W * shrink * 0.5f, H * shrink * 0.5f);
        if (level_->levelNumber > 3) boardOrigin_.y -= lift;
    }
    // The table's place can put a tall board's bottom row under the item bar (nine rows on a
    // 720 x 960 screen): a board that does not fit between the bars, outline included, is shrunk
    // to fit if it must and centred between them.
    const Rect area = hud_->playArea();
    const float outerW = float(W) + 2 * kOutline, outerH = float(H) + 2 * kOutline;
    // The smallest of the three wins, so this can only shrink the table's scale, never enlarge it.
    scale = std::min({scale, area.size.width / outerW, area.size.height / outerH});
    const float bottom = boardOrigin_.y - kOutline * scale, top = boardOrigin_.y + (float(H) + kOutline) * scale;
    // The table's place is kept unless the outline crosses a bar. Otherwise the cells are centred:
    // with a free area from 100 to 900 and 810 units at scale 0.8, the origin is 500 - 324 = 176.
    if (bottom < area.getMinY() || top > area.getMaxY()) boardOrigin_.y = area.getMidY() - float(H) * scale * 0.5f;
    const float left = boardOrigin_.x - kOutline * scale, right = boardOrigin_.x + (float(W) + kOutline) * scale;
    // The same test sideways, independent of the vertical one, so a board may be moved along one
    // axis only.
    if (left < area.getMinX() || right > area.getMaxX()) boardOrigin_.x = area.getMidX() - float(W) * scale * 0.5f;
    boardNode_->setScale(scale);
    boardNode_->setPosition(boardOrigin_);
    // Scripts and bug reports need the cells' screen points: centre = origin + scale x (90 c + 45, 90 r + 45).
    log("level %d: board %d x %d at (%g, %g), scale %g", level_->levelNumber, level_->width, level_->height,
        boardOrigin_.x, boardOrigin_.y, scale);
    tutorialUseItem_->setBoardPosition(boardOrigin_);
}

void MainGame::start() {
    if (!level_) return;
    // Passing false marks the opening shuffle, which also draws the pets' sprites. Its banner
    // callback loads the boosters unless the tutorial is showing.
    shuffle(false);
    BoardDrawing::addTiles(*this);
    tutorialNode_->setTutorial(level_->loadTutorial(), level_->loadTutorialText());
    tutorialNode_->show();
    ItemUse::giveTutorialItems(*this);
    tutorialUseItem_->show();
    // Scheduled last, so no frame runs before the tutorials are set up.
    scheduleUpdate();
}

Vec2 MainGame::convertPointToCoord(Vec2 point, bool check) const {
    // The limit is the largest board, not this level's size, so a checked result can still lie
    // outside a smaller level.
    if (check && (point.x < 0 || point.x >= Board::kMaxCols * kCell || point.y < 0 || point.y >= Board::kMaxRows * kCell)) {
        return Vec2(-1, -1);
    }
    // At 90 units a cell, (200, 95) gives column 2, row 1. Truncation goes towards zero, so an
    // unchecked x of -10 gives column 0, not -1.
    return Vec2(std::trunc(point.x / kCell), std::trunc(point.y / kCell));
}

Vec2 MainGame::pointForCoord(int col, int row, Vec2 anchor) const { return Board::pointForCoord(col, row, anchor); }

void MainGame::update(float dt) {
    if (!turn_.fallingStarted || !level_) return;
    FallingStep::Hooks hooks;
    hooks.addSpritePet = [this](Pet* pet) { BoardDrawing::addSpritePet(*this, pet); };
    // A new pet on the board allows another attempt at creating a flower once things have settled.
    hooks.onNewPet = [this] { turn_.flowerTried = false; };
    const FallingFlags flags = FallingStep::run(*falling_, hooks);
    if (flags.settled && !flags.moving) BoardDrawing::markClosedCells(*this);

    FlowerCollection::collect(*this);

    // Checked after falling and flower collection, so those still finish behind an end screen
    // while hints, sweeps and end checks stop.
    if (anyOpen(ScreenNames::kLevelEnded)) turn_.gameOver = true;
    if (turn_.gameOver || turn_.preWin) return;

    // One attempt for each settling: the flag stays set until a new pet arrives, otherwise every
    // still frame would try again.
    if (flags.settled && !turn_.flowerTried) {
        turn_.flowerTried = true;
        if (Pet* flower = game_->matchCreateFlowerMission(hud_->counters().flowerLeft)) {
            // The pet's id has changed under an existing sprite, so its picture has to be renewed
            // by hand.
            if (flower->sprite) flower->sprite->setSpriteFrame(flower->petFrame());
            flower->runParticle();
        }
    }
    if (flags.moving) {
        // Movement clears the shown hint and restarts its countdown, so the wait is counted from
        // when the board comes to rest.
        HintShuffle::unHint(*this);
        return;
    }
    // A sweep that fires changes the board, so the rest of this frame, the end check included, is
    // left for later frames.
    if (PowerSweep::fire(*this)) return;
    // Not under a finger that is drawing a chain: the chain started as the last box closed.
    if (!tutorialNode_->isVisible() && connect_->getChain().empty()) tutorialNode_->show();
    HintShuffle::hint(*this, dt);
    // The end check waits while the targets banner is still a child of this node.
    if (!getChildByName(ScreenNames::kTargetComplete)) LevelEnd::checkEndGame(*this);
}

bool MainGame::isShuffle() const {
    if (!level_) return false;
    for (int col = 0; col < level_->width; ++col) {
        for (int row = 0; row < level_->height; ++row) {
            const Pet* pet = level_->petAt(col, row);
            // One busy or falling pet is enough to answer false; empty cells do not count against
            // a board at rest.
            if (pet && (pet->busy || pet->fallDirection != 0)) return false;
        }
    }
    return true;
}

void MainGame::shuffle(bool regenerate) { HintShuffle::shuffle(*this, regenerate); }

void MainGame::animateEatItem(const std::string& name, Node* button, Vec2 cell) {
    ItemUse::eatItem(*this, name, button, int(cell.x), int(cell.y));
}

void MainGame::previewItem(const std::string& name, Vec2 cell) { findPets_->findUseItem(name, cell); }
void MainGame::clearItemPreview() { findPets_->clear(); }

void MainGame::dropChain() {
    // The chain rules exist only after newGame, so an earlier call does nothing.
    if (!connect_ || !level_) return;
    connect_->unSelectPet();
    connect_->removeLine();
    for (int col = 0; col < level_->width; ++col) {
        for (int row = 0; row < level_->height; ++row) {
            Pet* pet = level_->petAt(col, row);
            // Every pet is brought back to full opacity, not just those in the chain, since others
            // may have been dimmed while it was drawn.
            if (pet && pet->sprite) pet->sprite->setOpacity(255);
        }
    }
}
