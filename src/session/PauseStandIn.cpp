/*
 * Shows a dimmed pause screen over the running scene and closes it again, handing control back to
 * the Hud it was opened with. The factory builds the node and adds it to the scene at z 10; a
 * touch listener then holds all touches that reach it until one ends, which closes the screen. The
 * back-key path goes through the static helper, which picks the closing routine by the popup's
 * type.
 */
#include "src/session/PauseStandIn.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "src/session/Hud.h"
#include "src/support/Popup.h"
#include "src/support/ScreenNames.h"
#include "src/support/VisibleRect.h"

using namespace eng;

PauseStandIn* PauseStandIn::open(Hud* hud, Level*) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto* pause = new PauseStandIn();
    if (!pause->initWith(hud)) {
        delete pause;
        return nullptr;
    }
    // Until here nothing else owns the node, so a failed init deletes it directly; from here the
    // scene's addChild keeps it alive.
    pause->autorelease();
    scene->addChild(pause, 10, ScreenNames::kPause);
    return pause;
}

bool PauseStandIn::initWith(Hud* hud) {
    if (!Node::init()) return false;
    hud_ = hud;
    addChild(LayerColor::create(Color4B(0, 0, 0, 160)));
    Label* title = Label::createWithBMFont("fonts/title48.fnt", "Paused: tap to play on");
    title->setPosition(VisibleRect::center());
    addChild(title, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    // Swallowing works together with onTouchBegan returning true: the claimed touch does not reach
    // listeners of lower priority, such as those of the level below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch*, Event*) { close(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void PauseStandIn::close() {
    // A tap and the back key can both ask to close; the flag makes the Hud slide in once.
    if (closing_) return;
    closing_ = true;
    if (hud_) hud_->showHud();
    // Comes last, because leaving the parent may free this object.
    removeFromParent();
}

void PauseStandIn::hidePopup(Node* popup) {
    // Tested first because this class is not a Popup: plain removal would take the screen away
    // without bringing the Hud back.
    if (auto* pause = dynamic_cast<PauseStandIn*>(popup)) {
        pause->close();
        return;
    }
    if (auto* shared = dynamic_cast<Popup*>(popup)) {
        shared->hide();
        return;
    }
    popup->removeFromParent();
}
