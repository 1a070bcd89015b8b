#pragma once
// The finger on the board: starting a chain or setting off a tapped bomb, growing the chain as
// the finger moves, and handing a released chain of three or more to the turn.
#include "engine/base/Geometry.h"

namespace eng {
class Touch;
}
class MainGame;

class BoardTouch {
public:
    // Whether the touch is taken (a chain may start); a tapped bomb goes off and is not taken.
    static bool began(MainGame& game, eng::Touch* touch);
    static void moved(MainGame& game, eng::Touch* touch);
    static void ended(MainGame& game, eng::Touch* touch);

    // Whether a touch point (board space) reaches a pet sprite's box shrunk by 10 on each side.
    static bool reachesPet(eng::Vec2 point, const eng::Rect& spriteBox);
};
