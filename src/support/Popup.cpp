/*
 * Takes a popup from layout to removal. initPopup must succeed first, since the other steps work
 * on the body it loads; one of the addTo calls then attaches the popup, and show plays the opening
 * range. hide goes through hideThen, whose closing_ flag is never set back, so one instance closes
 * once.
 */
#include "src/support/Popup.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

bool Popup::initPopup(const Def& def) {
    if (!Node::init()) return false;
    def_ = def;
    setName(def.name);
    body_ = ui::LayoutReader::createNode(def.layout);
    if (!body_) return false;
    body_->setPosition(VisibleRect::center());
    addChild(body_, def.bodyZ, def.bodyTag);
    timeline_ = ui::LayoutReader::createTimeline(def.layout);
    if (timeline_) body_->runAction(timeline_);
    return true;
}

bool Popup::addToCurrentScene() { return addToScene(Director::getInstance()->getRunningScene()); }

bool Popup::addToScene(Node* scene) {
    if (!scene) {
        logError("Popup \"%s\": no scene to open in", def_.name.c_str());
        return false;
    }
    scene->addChild(this, def_.sceneZ, def_.name);
    return true;
}

// Attached here the popup is no direct child of the scene, unless the opener is the scene, so
// isOpen() does not find it by name.
void Popup::addToOpener(Node* opener) {
    if (opener) opener->addChild(this, 10, def_.name);
}

void Popup::show() {
    body_->setPosition(VisibleRect::center());
    if (timeline_) timeline_->gotoFrameAndPlay(def_.openStart, def_.openEnd, false);
}

// The delayed step runs on the popup. `held` keeps the content alive until then, and the closing_
// test stops it from reappearing on a panel that began to close within the 0.5 s.
void Popup::showWithContent(Node* content) {
    if (content) content->setVisible(false);
    show();
    RefPtr<Node> held(content);
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this, held] {
        if (held && !closing_) held->setVisible(true);
    })));
}

void Popup::hideWithContent(Node* content) {
    // Tested before hide(), which sets the flag itself; a later test would return each time and
    // leave the content showing.
    if (closing_) return;
    hide();
    if (content) content->setVisible(false);
}

void Popup::hide() { hideThen(def_.closeSeconds, nullptr); }

void Popup::hideThen(float seconds, std::function<void()> then, bool remove) {
    if (closing_) return;
    closing_ = true;
    float speed = 1.0f;
    if (timeline_) {
        timeline_->gotoFrameAndPlay(def_.closeStart, def_.closeEnd, false);
        // Without a timeline the speed stays 1 and 0.5 s waits 0.5 s; at speed 2 it waits 1 s.
        speed = timeline_->getTimeSpeed();
    }
    // The layouts' convention: the wait is the timeline's speed x the close time.
    runAction(Sequence::create(DelayTime::create(speed * seconds), CallFunc::create([this, then = std::move(then), remove] {
        // closed() may drop the last reference to the popup, so `hold` keeps it alive to the end
        // of the step. onClosed_ is moved out first, so it runs once and last, even with `remove`
        // false.
        RefPtr<Popup> hold(this);
        std::function<void()> onClosed = std::move(onClosed_);
        if (then) then();
        if (remove) closed();
        if (onClosed) onClosed();
    })));
}

void Popup::closed() { removeFromParent(); }

ui::Widget* Popup::connectButton(const std::string& name, std::function<void()> action, bool click) {
    ui::Widget* button = ui::seekWidgetByName(body_, name);
    if (!button) {
        logError("Popup \"%s\": layout \"%s\" has no button \"%s\"", def_.name.c_str(), def_.layout.c_str(), name.c_str());
        return nullptr;
    }
    connect(button, std::move(action), click);
    return button;
}

void Popup::connect(ui::Widget* button, std::function<void()> action, bool click) {
    if (!button) return;
    button->setTouchEnabled(true);
    // Both flags must hold for the sound, and the result is fixed when the button is connected.
    click = click && def_.clickSound;
    button->addTouchEventListener([action = std::move(action), click](Ref*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        if (click) Sound::getInstance()->PlaySoundEffect(kClickSound);
        if (action) action();
    });
}

Node* Popup::find(const std::string& name) const { return ui::seekNodeByName(body_, name); }

bool Popup::setText(const std::string& name, const std::string& text) const {
    Node* node = find(name);
    if (auto* label = dynamic_cast<ui::Text*>(node)) {
        label->setString(text);
        return true;
    }
    return false;
}
