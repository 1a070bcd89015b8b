/*
 * Lets the player earn coins from a video, from the tap to the credit and the message. wire()
 * makes the buttons call onTap(), which starts a video whose callback ends in videoEnded().
 * Success, early closing and a missing video are all reported through toast(), which does nothing
 * when the layer is not on a parent.
 */
#include "src/map/FreeCoinButtons.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "src/online/GameServerUI.h"
#include "src/online/KivAdsManager.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Sound.h"

using namespace eng;

void FreeCoinButtons::wire(Node* freecoin, Node* layer) {
    if (!freecoin) return;
    for (Node* child : freecoin->getChildren()) {
        auto* button = dynamic_cast<ui::Widget*>(child);
        // Children that are not widgets are skipped, so decoration may sit beside the buttons.
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([layer](Ref*, ui::Widget::TouchEventType type) {
            if (type != ui::Widget::TouchEventType::ENDED) return;
            Sound::getInstance()->PlaySoundEffect("sfx/button_click.mp3");
            onTap(layer);
        });
    }
}

void FreeCoinButtons::onTap(Node* layer) {
    // A false answer is taken as no video to show, and none is requested.
    if (!KivAdsManager::getInstance()->isVungleAdsPlayed()) {
        toast(layer, kNoVideo);
        return;
    }
    // The reply may come after the map has gone: hold the layer so its toast has a place.
    RefPtr<Node> hold(layer);
    KivAdsManager::getInstance()->showVungleAds([hold](bool completed, int reward) { videoEnded(hold.get(), completed, reward); });
}

void FreeCoinButtons::videoEnded(Node* layer, bool completed, int reward) {
    if (!completed) {
        toast(layer, kClosedEarly);
        return;
    }
    log("vungle play complete %d rewardValue %d", completed ? 1 : 0, reward);
    reward = std::max(reward, 0);
    // The coins are credited before the toast, so they are kept even when the layer can no longer
    // show a message. The clamp above keeps a negative reward from taking coins away.
    SaveLoadData::addCoin(reward, false);
    toast(layer, "You recieved " + std::to_string(reward) + " free coin");
}

void FreeCoinButtons::toast(Node* layer, const std::string& text) {
    if (!layer || !layer->getParent()) return;
    Node* alert = GameServerUI::getInstance()->creatAlertNode(text);
    if (!alert) return;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    // The spot is worked out in screen space, centred and 200 above the visible bottom, then
    // converted because the layer may be offset.
    alert->setPosition(layer->convertToNodeSpace(Vec2(origin.x + size.width / 2, origin.y + 200)));
    layer->addChild(alert, 20);
}
