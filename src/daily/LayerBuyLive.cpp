/*
 * Sells two offers for coins, a higher maximum of lives or a refill, and keeps the "lives/max"
 * labels current. Each button handler reads the present state and packs it into an Offer with its
 * price, messages and the action that grants it. buy() takes both offers through the same path:
 * refuse, send to the coin store, or grant and charge. The labels are rewritten once a second and
 * right after a purchase, since lives can come due while the popup is open.
 */
#include "src/daily/LayerBuyLive.h"

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/PopupAlert.h"
#include "src/online/Flurry.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

constexpr const char* kEvent = "LayerBuyLive";
constexpr const char* kBuySound = "sfx/sound_buycomplete.mp3";

std::string fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

}  // namespace

LayerBuyLive* LayerBuyLive::create() { return eng::createAutoreleased<LayerBuyLive>(); }

bool LayerBuyLive::init() {
    Def def;
    def.layout = "cos/mainUI/layer_selectlevel_buylive.csb";
    def.name = ScreenNames::kBuyLive;
    def.sceneZ = 10;
    if (!initPopup(def)) return false;
    connectButton("btnClose", [this] { btnCloseCallBack(); });
    // The buttons pick their own sound: the purchase sound only when something is bought.
    const std::pair<const char*, int> offers[] = {{"btnBuy_1", kRaisePrice}, {"btnBuy_2", kRefillPrice}};
    for (const auto& [name, price] : offers) {
        // The price doubles as the key that tells the two buttons apart, so the two prices must
        // differ; if they were equal, both buttons would raise the maximum.
        const bool raise = price == kRaisePrice;
        ui::Widget* button = connectButton(name, [this, raise] { raise ? btnBuy1CallBack() : btnBuy2CallBack(); }, false);
        if (auto* text = dynamic_cast<ui::Text*>(button ? ui::seekNodeByName(button, "text") : nullptr))
            text->setString(std::to_string(price));
    }
    // Fills the labels now, as the timer below first fires a second later.
    updateUI(0);
    schedule([this](float dt) { updateUI(dt); }, 1.0f, "updateUI");
    show();
    return true;
}

void LayerBuyLive::updateUI(float) {
    DailyEvents& events = DailyEvents::getInstance();
    events.getTimeToAddLife();  // credits lives that came due
    const int lives = events.getCurrentLife();
    const int max = events.getBonusLifeMax();
    setText("lbFrom_1", fraction(lives, max));
    // With 3 lives and a maximum of 5 the first offer reads "3/5" to "3/6" and the second "3/5" to
    // "5/5". At the top maximum the first offer shows the same text on both sides.
    setText("lbTo_1", fraction(lives, max >= DailyEvents::kUnlimitedLivesMax ? DailyEvents::kUnlimitedLivesMax : max + 1));
    setText("lbFrom_2", fraction(lives, max));
    setText("lbTo_2", fraction(max, max));
}

void LayerBuyLive::buy(const Offer& offer) {
    if (isClosing()) return;
    // Tested before the coins, so a player who can't use the offer gets the alert and is not sent
    // to the store for coins.
    if (offer.refused) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupAlert::show(this, offer.refusedAlert, kAlertAboveBottom, kAlertZ);
        Flurry::logAction(kEvent, offer.refusedEvent);
        return;
    }
    // A balance equal to the price is enough: 200 coins buy the raise and leave 0.
    if (SaveLoadData::loadCoin(0) < offer.price) {
        // Both offers open the coin store: a press that shows nothing looks broken.
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupOpeners::open(ScreenNames::kStoreCoin);
        Flurry::logAction(kEvent, offer.shortEvent);
        return;
    }
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    {
        // What is bought and its price reach the file together.
        UserDefault::FlushBatch batch;
        // Runs inside the batch together with the charge; moving either one out would let them be
        // written separately.
        offer.give();
        SaveLoadData::addCoin(-offer.price);
    }
    updateUI(0);
    Flurry::logAction(kEvent, offer.boughtEvent);
}

void LayerBuyLive::btnBuy1CallBack() {
    DailyEvents& events = DailyEvents::getInstance();
    const int max = events.getBonusLifeMax();
    // The maximum read above serves both the refusal test and the new value, so a raise from 5
    // stores 6. The current lives are left as they are.
    buy({max >= DailyEvents::kUnlimitedLivesMax, "Your life is max", "press button buy1 although life is max", kRaisePrice,
         "press button buy1 buton not enought coin", "press button buy1 to buy +1 max life",
         [&events, max] { events.setBonusLifeMax(max + 1); }});
}

void LayerBuyLive::btnBuy2CallBack() {
    DailyEvents& events = DailyEvents::getInstance();
    const int max = events.getBonusLifeMax();
    // A refill sets the count to the maximum instead of adding to it, so it costs the same with
    // one life missing as with all of them.
    buy({events.getCurrentLife() >= max, "Your life is full", "press button buy2 although life is full", kRefillPrice,
         "press button buy2 but not enought coin", "press button buy2 to buy full life",
         [&events, max] { events.setCurrentLife(max); }});
}

void LayerBuyLive::btnCloseCallBack() { hide(); }

void LayerBuyLive::hide() {
    // Stops the one-second refresh first, so the labels are not rewritten while the popup closes.
    unschedule("updateUI");
    Popup::hide();
}
