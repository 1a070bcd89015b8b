/*
 * Builds a tree of sprites from registered bone data and poses it from movement data. init makes
 * one part per bone, and resetPose and applyMovementFrame write to those sprites. Timing is left
 * to the ArmatureAnimation: update passes the time on to it, and it calls applyMovementFrame with
 * the frame it has reached. Position, scale and rotation are computed from the rest pose each
 * time, so they do not drift.
 */
#include "engine/ui/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/NodeCopy.h"

namespace eng::ui {

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    name_ = name;
    // Made before the early returns below, so an armature without data still has an animation for
    // update and clone to use.
    animation_ = ArmatureAnimation::create(this);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    if (name.empty()) return true;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        logError("armature \"%s\" is not registered; it shows nothing", name.c_str());
        return true;
    }
    // Bones come parents first, so each parent's part exists when its children are made.
    for (const ArmatureBoneData& bone : data_->bones) {
        Sprite* sprite = Sprite::create();
        sprite->setName(bone.name);
        sprite->setCascadeOpacityEnabled(true);
        // A parent name that matches no earlier bone gives null, and the sprite is then attached
        // to the armature itself.
        Part* parent = bone.parent.empty() ? nullptr : part(bone.parent);
        if (parent) parent->sprite->addChild(sprite, bone.zOrder);
        else addChild(sprite, bone.zOrder);
        // The bone pointer refers into data_, which the armature keeps alive. The parent pointer
        // found above must not be used after this, because push_back may move the parts.
        parts_.push_back({RefPtr<Sprite>(sprite), &bone, {}});
    }
    resetPose();
    return true;
}

Armature::Part* Armature::part(const std::string& boneName) {
    for (Part& p : parts_)
        if (p.bone->name == boneName) return &p;
    return nullptr;
}

Sprite* Armature::getBone(const std::string& boneName) const {
    for (const Part& p : parts_)
        if (p.bone->name == boneName) return p.sprite.get();
    return nullptr;
}

void Armature::resetPose() {
    for (Part& p : parts_) {
        const ArmatureBoneData& bone = *p.bone;
        p.sprite->setPosition(bone.position);
        p.sprite->setScale(bone.scale.x, bone.scale.y);
        p.sprite->setRotation(bone.rotation);
        p.sprite->setOpacity(uint8_t(std::clamp(bone.opacity, 0, 255)));
        p.sprite->setVisible(true);
        // The name last shown is kept per part, so the sprite frame is looked up only when it
        // differs.
        if (bone.display != p.shownFrame) {
            p.shownFrame = bone.display;
            if (!bone.display.empty()) p.sprite->setSpriteFrame(bone.display);
        }
    }
}

void Armature::applyMovementFrame(const ArmatureMovementData& movement, float frame) {
    // A part or property without a track in this movement returns to rest instead of keeping what
    // an earlier movement left there.
    resetPose();
    for (const ArmatureMovementBoneData& boneTracks : movement.bones) {
        Part* p = part(boneTracks.bone);
        // A movement may name a bone this armature does not have; its tracks are skipped.
        if (!p) continue;
        const ArmatureBoneData& rest = *p->bone;
        Sprite* sprite = p->sprite.get();
        for (const LayoutTrackData& track : boneTracks.tracks) {
            const LayoutKeyframe v = sampleTrack(track, frame);
            switch (track.property) {
                // Position and rotation tracks are offsets from rest and scale tracks are factors:
                // rest (10, 0) with a key of (2, 3) gives (12, 3), and rest scale 2 with a key of
                // 0.5 gives 1. Opacity replaces the rest value.
                case LayoutTrackProperty::Position: sprite->setPosition(rest.position + v.vec); break;
                case LayoutTrackProperty::Scale: sprite->setScale(rest.scale.x * v.vec.x, rest.scale.y * v.vec.y); break;
                case LayoutTrackProperty::Rotation: sprite->setRotation(rest.rotation + v.number); break;
                case LayoutTrackProperty::Opacity:
                    sprite->setOpacity(uint8_t(std::clamp(std::lround(v.number), 0L, 255L)));
                    break;
                case LayoutTrackProperty::Visible: sprite->setVisible(v.visible); break;
                case LayoutTrackProperty::Frame:
                    if (!v.frameName.empty() && v.frameName != p->shownFrame) {
                        p->shownFrame = v.frameName;
                        sprite->setSpriteFrame(v.frameName);
                    }
                    break;
                default: break;  // colour and skew are not armature properties
            }
        }
    }
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) { animation_->update(dt); }

Armature* Armature::clone() const {
    Armature* copy = Armature::create(name_);
    copyNodeProperties(this, copy);
    copy->getAnimation()->setSpeedScale(animation_->getSpeedScale());
    // play starts the copy at frame 0, not at the frame the original has reached. The event
    // callback is not carried over.
    if (!animation_->getCurrentMovementID().empty()) copy->getAnimation()->play(animation_->getCurrentMovementID());
    return copy;
}

}  // namespace eng::ui
