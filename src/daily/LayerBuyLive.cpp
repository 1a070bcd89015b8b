#include "src/daily/LayerBuyLive.h"

#include <string>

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

LayerBuyLive* LayerBuyLive::create() {
    auto* layer = new LayerBuyLive();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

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
        const bool raise = price == kRaisePrice;
        ui::Widget* button = connectButton(name, [this, raise] { raise ? btnBuy1CallBack() : btnBuy2CallBack(); }, false);
        if (auto* text = dynamic_cast<ui::Text*>(button ? ui::seekNodeByName(button, "text") : nullptr))
            text->setString(std::to_string(price));
    }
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
    setText("lbTo_1", fraction(lives, max >= DailyEvents::kUnlimitedLivesMax ? DailyEvents::kUnlimitedLivesMax : max + 1));
    setText("lbFrom_2", fraction(lives, max));
    setText("lbTo_2", fraction(max, max));
}

void LayerBuyLive::btnBuy1CallBack() {
    if (isClosing()) return;
    DailyEvents& events = DailyEvents::getInstance();
    const int coins = SaveLoadData::loadCoin(0);
    const int max = events.getBonusLifeMax();
    if (max >= DailyEvents::kUnlimitedLivesMax) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupAlert::show(this, "Your life is max", kAlertAboveBottom, kAlertZ);
        Flurry::logAction(kEvent, "press button buy1 although life is max");
        return;
    }
    if (coins < kRaisePrice) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupOpeners::open(ScreenNames::kStoreCoin);
        Flurry::logAction(kEvent, "press button buy1 buton not enought coin");
        return;
    }
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    {
        // The new maximum and its price reach the file together.
        UserDefault::FlushBatch batch;
        events.setBonusLifeMax(max + 1);
        SaveLoadData::addCoin(-kRaisePrice);
    }
    updateUI(0);
    Flurry::logAction(kEvent, "press button buy1 to buy +1 max life");
}

void LayerBuyLive::btnBuy2CallBack() {
    if (isClosing()) return;
    DailyEvents& events = DailyEvents::getInstance();
    const int coins = SaveLoadData::loadCoin(0);
    const int lives = events.getCurrentLife();
    const int max = events.getBonusLifeMax();
    if (lives >= max) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupAlert::show(this, "Your life is full", kAlertAboveBottom, kAlertZ);
        Flurry::logAction(kEvent, "press button buy2 although life is full");
        return;
    }
    if (coins < kRefillPrice) {
        // As for the other offer, the coin store opens: a press that shows nothing looks broken.
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        PopupOpeners::open(ScreenNames::kStoreCoin);
        Flurry::logAction(kEvent, "press button buy2 but not enought coin");
        return;
    }
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    {
        // The lives and their price reach the file together.
        UserDefault::FlushBatch batch;
        events.setCurrentLife(max);
        SaveLoadData::addCoin(-kRefillPrice);
    }
    updateUI(0);
    Flurry::logAction(kEvent, "press button buy2 to buy full life");
}

void LayerBuyLive::btnCloseCallBack() { hide(); }

void LayerBuyLive::hide() {
    unschedule("updateUI");
    Popup::hide();
}
