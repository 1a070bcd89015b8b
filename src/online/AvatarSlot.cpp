/*
 * Puts a picture in an avatar node and hides its spinner. show() asks the game server to load the
 * id, looks for the texture at once, and otherwise looks again every frame until it turns up;
 * showFile() has no such wait. Both end in place(), which scales, positions and names the sprite.
 */
#include "src/online/AvatarSlot.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Node.h"
#include "src/online/GameServer.h"

namespace {

constexpr const char* kWatchKey = "friendAvatarWatch";

void place(eng::Node* avatar, eng::Sprite* picture, eng::Vec2 at, const std::string& name) {
    const float width = picture->getContentSize().width;
    // Only the width sets the scale: a 50-wide node and a 100-wide picture give 0.5. A zero width
    // skips the division.
    if (width > 0) picture->setScale(avatar->getContentSize().width / width);
    picture->setPosition(at);
    picture->setName(name);
    avatar->addChild(picture);
    if (eng::Node* loading = avatar->getChildByName("loading")) {
        loading->stopAllActions();
        loading->setVisible(false);
    }
}

}  // namespace

void AvatarSlot::spin(eng::Node* avatar) {
    eng::Node* loading = avatar ? avatar->getChildByName("loading") : nullptr;
    if (!loading) return;
    loading->setVisible(true);
    loading->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSpinSeconds, 360)));
}

void AvatarSlot::show(eng::Node* avatar, const std::string& id, eng::Vec2 at) {
    if (!avatar) return;
    spin(avatar);
    GameServer* server = GameServer::getInstance();
    auto attachIfLoaded = [avatar, id, at, server]() {
        eng::Texture2D* texture = server->getAvatarTextureById(id);
        if (!texture) return false;
        if (eng::Sprite* picture = eng::Sprite::createWithTexture(texture)) place(avatar, picture, at, id);
        // True even when no sprite could be made: the result says the texture has arrived, and
        // that ends the watch.
        return true;
    };
    server->loadUserAvatar(id);
    if (attachIfLoaded()) return;
    avatar->schedule([avatar, attachIfLoaded](float) {
        if (attachIfLoaded()) avatar->unschedule(kWatchKey);
    }, kWatchKey);
}

bool AvatarSlot::showFile(eng::Node* avatar, const std::string& path, eng::Vec2 at) {
    if (!avatar || path.empty()) return false;
    eng::Sprite* picture = eng::Sprite::create(path);
    if (!picture) return false;
    place(avatar, picture, at, "icon");
    return true;
}
