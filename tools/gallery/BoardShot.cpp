/*
 * Opens a level in the real gameplay scene, finds the game object inside it and lets the caller
 * hide parts, draw a frame and locate cells in it. open() has to succeed before cellCentrePixel(),
 * which uses the game pointer unchecked. The other methods look up the running scene or test the
 * pointer, and do nothing where it is missing. The pointer is borrowed, so it must not be used
 * once another scene has replaced the opened one.
 */
#include "tools/gallery/BoardShot.h"

#include "engine/hosts/HeadlessHost.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/game/GamePlayScene.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/session/TutorialNode.h"

using namespace eng;

namespace gallery {

bool BoardShot::open(HeadlessHost& host, int levelNumber) {
    // Cleared first, so an early return can't leave a pointer into the scene of an earlier call.
    game_ = nullptr;
    const RefPtr<Level> level = Level::create(levelNumber);
    if (!level) {
        logError("gallery: level %d cannot be loaded", levelNumber);
        return false;
    }
    if (!GamePlayScene::open(level, LevelStart{levelNumber, false, {}})) return false;
    host.run(1);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene) {
        for (Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) game_ = layer->getMainGame();
        }
    }
    // Comparing the level catches the case where an earlier gameplay scene is still the running
    // one: its layer would be found, but with a different Level object.
    if (!game_ || game_->getLevel() != level) {
        logError("gallery: level %d did not open in a gameplay scene", levelNumber);
        game_ = nullptr;
        return false;
    }
    return true;
}

void BoardShot::hideOverlays() {
    // The Hud is looked up by name in the scene, so it is hidden even when no game is held.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (Node* hud = scene ? scene->getChildByName("hud") : nullptr) hud->setVisible(false);
    if (!game_) return;
    if (game_->getTutorialNode()) game_->getTutorialNode()->setVisible(false);
    if (game_->getEffectLayer()) game_->getEffectLayer()->setVisible(false);
}

void BoardShot::setPetsVisible(bool visible) {
    if (game_) game_->getPetLayer()->setVisible(visible);
}

const Image& BoardShot::draw(SceneRenderer& renderer) const {
    // Without a running scene nothing is drawn, and the caller gets whatever the framebuffer
    // already held.
    if (Scene* scene = Director::getInstance()->getRunningScene()) renderer.drawFrame(*scene);
    return renderer.framebuffer();
}

Vec2 BoardShot::cellCentrePixel(int col, int row) const {
    Director* director = Director::getInstance();
    const Size frame = director->getView()->getFrameSize();
    const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    // The point goes from the board's own space to world space first, so the board node's position
    // and scale are taken into account before the mapping to pixels.
    const Vec2 world = game_->getBoardNode()->convertToWorldSpace(game_->pointForCoord(col, row, Vec2(0.5f, 0.5f)));
    // Adding 0.5 before the cast rounds to the nearest whole pixel: 719.6 becomes 720, where a
    // plain cast would give 719.
    return Viewport::worldToPixel(visible, int(frame.width + 0.5f), int(frame.height + 0.5f)).apply(world);
}

}  // namespace gallery
