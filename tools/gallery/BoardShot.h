#pragma once
// A level's board drawn as the game draws it: the level loaded and opened in the game's own
// gameplay scene (background, floors, outline, obstacles and pets as the board's own nodes), then
// the frame drawn on the start-up's 720 x 960 view of the 720 x 1280 design.
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {
class HeadlessHost;
class SceneRenderer;
}  // namespace eng
class MainGame;

namespace gallery {

class BoardShot {
public:
    // Loads level `levelNumber` with Level::create, opens it as the start-up does (the board fills
    // itself with shuffle(false) and draws its tiles) and runs the frame that makes its scene
    // current. The start-up must have run on `host`. False, with a log line, when it cannot open.
    bool open(eng::HeadlessHost& host, int levelNumber);

    MainGame* game() const { return game_; }
    // Hides the Hud, the tutorials and the effect layer (the opening shuffle's swirl), so only
    // the background and the board show.
    void hideOverlays();
    void setPetsVisible(bool visible);

    // Draws the running scene once more (no time passes); the renderer keeps the frame.
    const eng::Image& draw(eng::SceneRenderer& renderer) const;
    // The pixel of the frame under the centre of a cell.
    eng::Vec2 cellCentrePixel(int col, int row) const;

private:
    MainGame* game_ = nullptr;  // the running scene owns it
};

}  // namespace gallery
