/*
 * Tells the player how long the next life will take and offers ways to get one sooner. A
 * one-second timer runs updateUI(), which also credits lives that have come due, so the label can
 * change to "Full" while the popup is open. Buying opens another popup on top of this one, asking
 * friends only sends a request, and the reward video adds a life when its answer arrives. The
 * button handlers do nothing once the popup is closing.
 */
#include "src/daily/LayerOutOfLive.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "src/daily/LayerBuyLive.h"
#include "src/daily/PopupAlert.h"
#include "src/online/Flurry.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/progress/DailyEvents.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {
constexpr const char* kEvent = "LayerOutOfLive";
}

LayerOutOfLive* LayerOutOfLive::create() { return eng::createAutoreleased<LayerOutOfLive>(); }

bool LayerOutOfLive::init() {
    Def def;
    def.layout = "cos/mainUI/layer_outof_live.csb";
    def.name = ScreenNames::kOutOfLive;
    def.sceneZ = 10;
    if (!initPopup(def)) return false;
    connectButton("btnClose", [this] { btnCloseCallBack(); });
    connectButton("btnBuyLive", [this] { btnBuyLiveCallBack(); });
    connectButton("btnAskFriend", [this] { btnAskFriendCallBack(); });
    connectButton("btnWatch", [this] { btnWatchCallback(); });
    // Sets the label at once; the timer would leave the layout's own text there for the first
    // second.
    updateUI(0);
    schedule([this](float dt) { updateUI(dt); }, 1.0f, "updateUI");
    show();
    return true;
}

void LayerOutOfLive::updateUI(float) {
    DailyEvents& events = DailyEvents::getInstance();
    // Called before the lives are read: a life credited here can take the count from 4 to 5 of 5,
    // and the label must then say "Full" and not show a wait.
    const int wait = events.getTimeToAddLife();  // credits lives that came due
    // Full means the maximum, which can be 6 to 10, as on the map's lives bar.
    const bool full = events.getCurrentLife() >= events.getBonusLifeMax();
    setText("lbLifeTime", full ? "Full" : DailyEvents::convertSecondToMinute(wait));
}

void LayerOutOfLive::btnCloseCallBack() {
    if (isClosing()) return;
    hide();
    Flurry::logAction(kEvent, "press button close");
}

void LayerOutOfLive::btnBuyLiveCallBack() {
    if (isClosing()) return;
    // Looks for a buy popup already lying on this one, so that repeated presses don't stack a
    // second. The press is reported either way.
    if (!getChildByName(ScreenNames::kBuyLive)) {
        if (LayerBuyLive* buy = LayerBuyLive::create()) buy->addToOpener(this);
    }
    Flurry::logAction(kEvent, "press button buy live");
}

void LayerOutOfLive::btnAskFriendCallBack() {
    KivFacebook* facebook = KivFacebook::getInstance();
    // Without a login the press ends here, with no message and no report.
    if (isClosing() || !facebook->isLoggedIn()) return;
    const ValueMap params{{"title", Value("Ask Live")},
                          {"message", Value("Help me get more live!")},
                          {"data", Value("askLive")},
                          {"to", Value("1")}};
    // The answer is only logged and gives no life. The handler captures nothing from the popup, so
    // it may run after the popup is gone.
    facebook->sendRequest(params, [](const ValueMap& answer) {
        auto data = answer.find("data");
        auto list = answer.find("listRequest");
        // The type is tested before the value is read, so an absent or differently typed entry
        // counts as empty text, and likewise as 0 requests below.
        const std::string text = data != answer.end() && data->second.getType() == Value::Type::STRING ? data->second.asString() : "";
        const size_t requests = list != answer.end() && list->second.getType() == Value::Type::VECTOR ? list->second.asValueVector().size() : 0;
        logAt(LogLevel::Debug, "ask Live Request Success data:" + text + " (" + std::to_string(requests) + " requests)");
    });
    Flurry::logAction(kEvent, "press button ask live");
}

void LayerOutOfLive::btnWatchCallback() {
    if (isClosing()) return;
    KivAdsManager* ads = KivAdsManager::getInstance();
    // Asked first, so that the player gets an alert instead of a press without effect when there
    // is no video to show.
    if (!ads->isVungleAdsPlayed()) {
        PopupAlert::show(this, "No video at this time, try again later", kAlertAboveBottom, kAlertZ);
        return;
    }
    // Held until the video's answer: the life is given even if the popup was closed meanwhile.
    RefPtr<LayerOutOfLive> self(this);
    ads->showVungleAds([self](bool completed, int) {
        if (completed) {
            DailyEvents& events = DailyEvents::getInstance();
            // The count is read when the video ends, not when the button was pressed, so lives
            // gained or spent in between are kept.
            events.setCurrentLife(events.getCurrentLife() + 1);
            PopupAlert::show(self.get(), "You have recieved +1 live bonus!", kAlertAboveBottom, kAlertZ);
            // Shows the new state right away instead of at the next tick of the timer.
            self->updateUI(0);
        } else {
            PopupAlert::show(self.get(), "You haven't recieved bonus because closed video soon!", kAlertAboveBottom, kAlertZ);
        }
    });
}
