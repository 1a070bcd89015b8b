/*
 * Builds a friend's marker in two stages, because its picture and its level button can both turn
 * up later than the marker itself. init() parks the frame and starts a named per-frame job, and
 * tryPlace() polls both sources instead of waiting for a signal. Once both are there it adds the
 * picture, moves the frame and lets the job unschedule itself.
 */
#include "src/map/FriendAvatar.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/render/Texture2D.h"
#include "src/online/GameServer.h"

using namespace eng;

FriendAvatar* FriendAvatar::create(const std::string& friendId, int levelComplete, ButtonFinder finder) {
    auto* avatar = new FriendAvatar();
    if (avatar->init(friendId, levelComplete, std::move(finder))) {
        // The new avatar is autoreleased, so the caller must add it to a parent or retain it.
        avatar->autorelease();
        return avatar;
    }
    delete avatar;
    return nullptr;
}

bool FriendAvatar::init(const std::string& friendId, int levelComplete, ButtonFinder finder) {
    if (!initWithSpriteFrameName(kFrame)) return false;
    friendId_ = friendId;
    levelComplete_ = levelComplete;
    finder_ = std::move(finder);
    setAnchorPoint(Vec2(0, 0.5f));
    setPosition(Vec2(-200, -200));
    if (!GameServer::getInstance()->getAvatarTextureById(friendId_)) GameServer::getInstance()->loadUserAvatar(friendId_);
    schedule([this](float) {
        if (tryPlace()) unschedule("placeFriend");
    }, "placeFriend");
    return true;
}

// Nothing is added or moved until all the checks pass, so a failed try can simply be repeated.
// placed_ keeps a later call from adding a second picture.
bool FriendAvatar::tryPlace() {
    if (placed_) return true;
    Texture2D* picture = GameServer::getInstance()->getAvatarTextureById(friendId_);
    Vec2 button;
    // A friend who completed level 12 waits for the button of level 13.
    if (!picture || !finder_ || !finder_(levelComplete_ + 1, &button)) return false;
    Sprite* face = Sprite::createWithTexture(picture);
    const float width = face->getContentSize().width;
    // A picture 120 wide gets scale 0.5 to fill the 60-wide window; the test avoids dividing by
    // zero.
    if (width > 0) face->setScale(kPictureWidth / width);
    // Cut round, to the frame's round window.
    Sprite* mask = Sprite::createWithSpriteFrameName(kMask);
    if (mask->getContentSize().width > 0) mask->setScale(kPictureWidth / mask->getContentSize().width);
    ClippingNode* window = ClippingNode::create(mask);
    window->setAlphaThreshold(0.5f);
    window->addChild(face);
    window->setPosition(Vec2(getContentSize().width / 2 + 3, getContentSize().height / 2));
    addChild(window, 1, "picture");
    setPosition(button + Vec2(30, 0));
    placed_ = true;
    return true;
}
