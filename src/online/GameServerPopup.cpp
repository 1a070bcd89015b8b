#include "src/online/GameServerPopup.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

GameServerPopup* GameServerPopup::create(const std::string& layout, const Finish& finish) {
    return eng::createAutoreleased<GameServerPopup>(layout, finish);
}

bool GameServerPopup::init(const std::string& layout, const Finish& finish) {
    if (!eng::Node::init()) return false;
    finish_ = finish;
    body_ = eng::ui::LayoutReader::createNode(layout);
    if (!body_) {
        eng::logError("popup layout %s missing", layout.c_str());
        return false;
    }
    body_->setPosition(VisibleRect::center());
    addChild(body_);
    timeline_ = eng::ui::LayoutReader::createTimeline(layout);
    if (timeline_) {
        body_->runAction(timeline_);
        timeline_->gotoFrameAndPlay(0, kOpenEnd, false);
    }
    if (eng::ui::Widget* ok = eng::ui::seekWidgetByName(body_, "okBtn")) {
        ok->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::ENDED) close();
        });
    } else {
        eng::logWarning("popup layout %s has no okBtn", layout.c_str());
    }
    return true;
}

void GameServerPopup::replayOpening() {
    if (timeline_) timeline_->gotoFrameAndPlay(0, kOpenEnd, false);
}

void GameServerPopup::close() {
    if (closing_) return;
    closing_ = true;
    Sound::getInstance()->PlaySoundEffectN(this, "sfx/button_click.mp3");
    if (timeline_) timeline_->gotoFrameAndPlay(kOpenEnd, kCloseEnd, false);
    scheduleOnce([this](float) {
        eng::RefPtr<GameServerPopup> hold(this);
        if (finish_) finish_(this);
    }, kFinishSeconds, "finish");
}
