/*
 * Decides one gesture for a board that has come to rest and hands it to the finger. play() waits
 * until still() has held for kLookFrames frames, then tries the item tutorial, the board tutorial
 * and the best chain in that order. A tutorial that returns true ends the search even if it gave
 * no gesture, so a chain is not played under an overlay that is still fading. Cells are turned
 * into world points before they reach the finger.
 */
#include "tools/soak/SoakBoard.h"

#include <vector>

#include "engine/ui/CustomProperty.h"
#include "engine/ui/Widget.h"
#include "src/board/Level.h"
#include "src/game/MainGame.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/ScreenNames.h"
#include "tools/bot/BotChains.h"
#include "tools/bot/BotValue.h"
#include "tools/soak/SoakButtons.h"
#include "tools/soak/SoakFinger.h"

namespace {

constexpr int kItemDragSteps = 12;

// The cell's point is in the board node's own space, while the finger takes world points.
eng::Vec2 cellPoint(MainGame& game, BoardCell cell) {
    return game.getBoardNode()->convertToWorldSpace(game.pointForCoord(cell.col, cell.row, {0.5f, 0.5f}));
}

// The Hud's button of an item: the clone that carries the item's name.
eng::ui::Widget* itemButton(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    // The node is tested before its children, so the first match in depth-first order wins.
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node); widget && eng::ui::CustomProperty::of(widget) == name) {
        return widget;
    }
    for (eng::Node* child : node->getChildren()) {
        if (eng::ui::Widget* found = itemButton(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool SoakBoard::still(MainGame& game) {
    const TurnState& turn = game.turn();
    if (turn.gameOver || turn.preWin || game.getChildByName(ScreenNames::kTargetComplete)) return false;
    // The board counts as waiting only while isShuffle() returns true; a game without a level is
    // not ready either.
    return game.getLevel() && game.isShuffle();
}

bool SoakBoard::play(MainGame& game, SoakFinger& finger, int frame) {
    // Another game starts its own rest count, so frames counted on the previous board do not carry
    // over.
    if (&game != game_) {
        game_ = &game;
        stillSince_ = -1;
    }
    if (!still(game)) {
        stillSince_ = -1;
        return false;
    }
    if (stillSince_ < 0) stillSince_ = frame;
    // With kLookFrames at 10, a board first seen still at frame 100 gets its move at frame 110.
    // The count is then cleared, so the next move needs a full new rest.
    if (frame - stillSince_ < kLookFrames) return false;
    stillSince_ = -1;
    const long before = finger.gestures();
    if (!followItemTutorial(game, finger) && !followBoardTutorial(game, finger)) playBestChain(game, finger);
    moves_ += finger.gestures() - before;
    // Compares gesture counts, since a tutorial can return true while it only waits; such a frame
    // is not reported as a move.
    return finger.gestures() != before;
}

bool SoakBoard::followItemTutorial(MainGame& game, SoakFinger& finger) {
    TutorialUseItem* tutorial = game.getTutorialUseItem();
    if (!tutorial || !tutorial->isVisible()) return false;
    if (tutorial->isClosing()) return true;  // the item was used: wait until it has gone
    const std::string name = tutorial->getItemName();
    eng::ui::Widget* button = itemButton(game.getHud(), name);
    if (!button || !SoakButtons::shown(button)) return true;  // the bar still slides in
    const eng::Vec2 from = SoakButtons::centre(button);
    if (name == "refresh") {
        finger.tap(from);
    } else {
        // Stays two frames on the target cell before lifting.
        finger.slide(from, cellPoint(game, tutorial->getTargetCell()), kItemDragSteps, 2);
    }
    return true;
}

bool SoakBoard::followBoardTutorial(MainGame& game, SoakFinger& finger) {
    TutorialNode* tutorial = game.getTutorialNode();
    if (!tutorial || !tutorial->isVisible()) return false;
    if (tutorial->isClosing()) return true;
    std::vector<eng::Vec2> points;
    for (const BoardCell& cell : tutorial->currentStep()) points.push_back(cellPoint(game, cell));
    if (points.empty()) {
        // A text box: a tap anywhere on the board closes it.
        const Level& level = *game.getLevel();
        points.push_back(cellPoint(game, {level.width / 2, level.height / 2}));
    }
    // A single point, as for a text box, makes this drag a plain tap.
    finger.drag(points);
    return true;
}

void SoakBoard::playBestChain(MainGame& game, SoakFinger& finger) {
    Hud* hud = game.getHud();
    if (!hud) return;
    const Level& level = *game.getLevel();
    BotBoard board{level, *game.getConnect(), *game.getGame(), hud->counters(), int(moves_), {}};
    BotMove best;
    // Starts below zero so that a chain worth 0 can still be chosen; among equal values the first
    // one found stays.
    double bestValue = -1;
    for (BotMove& move : BotChains::find(level, *game.getConnect(), Board::kMaxCols * Board::kMaxRows)) {
        const double value = BotValue::move(board, move);
        if (value > bestValue) {
            bestValue = value;
            best = std::move(move);
        }
    }
    if (best.cells.empty()) return;  // none: the game shuffles such a board itself
    std::vector<eng::Vec2> points;
    for (const BoardCell& cell : best.cells) points.push_back(cellPoint(game, cell));
    if (best.isTap()) {
        finger.tap(points.front());
    } else {
        finger.drag(points);
    }
}
