/*
 * Builds a cell's ground and obstacles from the level's tile codes and takes them apart again as
 * they are hit. setGidTile maps one code to a flag or, through place, to an obstacle with its
 * sprite and strength. Presence and strength are what the predicates and the barrier hits work on,
 * while the sprite is just carried along for display. The frame lookups are static, so they can be
 * used without a cell.
 */
#include "src/board/Tile1.h"

#include "engine/nodes/Sprite.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"

Tile1* Tile1::create() { return eng::createAutoreleased<Tile1>(); }

bool Tile1::init() {
    slideToggle = Kit::randomInt(0, 1) == 1;
    return true;
}

// Hits change the strength alone: a barrier of code 11 goes from 2 to 1 to 0 and stays present
// throughout. An absent barrier is left untouched.
void Tile1::reduceBarrierHori() {
    if (barrierHori) --barrierHori.strength;
}

void Tile1::reduceBarrierVert() {
    if (barrierVert) --barrierVert.strength;
}

// Overwrites whatever the obstacle held, so when two codes name the same obstacle the later one
// decides: 11 followed by 12 leaves strength 1.
void Tile1::place(TileObstacle& obstacle, eng::SpriteFrame* frame, float rotation, int strength) {
    eng::Sprite* sprite = frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
    if (sprite) sprite->setRotation(rotation);
    obstacle.present = true;
    obstacle.strength = strength;
    obstacle.sprite = sprite;
}

void Tile1::setGidTile(int gid) {
    // Each case sets its own field and resets no other, so calling this once per layer adds the
    // codes up: 10 and then 8 give a cell with mud under a gold chain.
    switch (gid) {
        case 6: tileNull = true; break;
        case 7: block = true; break;
        case 8: place(chainGold, chainGoldFrame(), 0, 0); break;
        case 9: place(chainSilver, chainSilverFrame(), 0, 0); break;
        case 10: place(mud, mudFrame(), 0, 0); break;
        // The strength appears twice, once to pick the frame and once as the rule value; the two
        // must agree or the picture will not match the hits left.
        case 11: place(barrierHori, barrierFrame(2), 0, 2); break;
        case 12: place(barrierHori, barrierFrame(1), 0, 1); break;
        // Vertical barriers are the horizontal frames turned so the bar lies on the right edge.
        case 13: place(barrierVert, barrierFrame(2), -90, 2); break;
        case 14: place(barrierVert, barrierFrame(1), -90, 1); break;
        case 15: place(barrierBlockHori, barrierBlockFrame(), 0, 0); break;
        case 16: place(barrierBlockVert, barrierBlockFrame(), -90, 0); break;
        case 17: place(stumps, stumpsFrame(), 0, 0); break;
        case 19: nullFirst = true; break;
        default: break;  // 0, 20, pet codes and codes above 24 change nothing
    }
}

// A cell with both chains needs two calls, gold and then silver. The result is whatever sprite the
// obstacle still holds, so null does not prove that no chain was removed; test isSelectPet for
// that.
eng::RefPtr<eng::Sprite> Tile1::removeOneChain() {
    if (chainGold) return chainGold.clear();
    if (chainSilver) return chainSilver.clear();
    return nullptr;
}

eng::SpriteFrame* Tile1::chainGoldFrame() { return Profile::getInstance()->spriteFrameForKey("chaingold", ""); }
eng::SpriteFrame* Tile1::chainSilverFrame() { return Profile::getInstance()->spriteFrameForKey("chainsilver", ""); }
eng::SpriteFrame* Tile1::mudFrame() { return Profile::getInstance()->spriteFrameForKey("mud", ""); }
eng::SpriteFrame* Tile1::barrierFrame(int strength) {
    // Strength 2 looks up "level2". The string is a named local so that its characters outlive the
    // call that reads them.
    const std::string level = "level" + std::to_string(strength);
    return Profile::getInstance()->spriteFrameForKey("barrier", level.c_str(), "");
}
eng::SpriteFrame* Tile1::barrierBlockFrame() { return Profile::getInstance()->spriteFrameForKey("barrierBlock", ""); }
eng::SpriteFrame* Tile1::stumpsFrame() { return Profile::getInstance()->spriteFrameForKey("stumps", ""); }
eng::SpriteFrame* Tile1::blockFrame() { return Profile::getInstance()->spriteFrameForKey("block", ""); }
