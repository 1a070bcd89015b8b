/*
 * Carries an offer from opening to either a grant or the lose popup. initOffer reads the amount
 * and price from the layout, and open supplies the Hud and level before the popup is shown. A
 * purchase and a completed video meet in granted, which closes the offer and passes the amount to
 * the derived grant; hide is the decline path. The isClosing checks let only one of these outcomes
 * happen.
 */
#include "src/session/LevelOffer.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "src/board/Level.h"
#include "src/online/GameServerUI.h"
#include "src/online/KivAdsManager.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/LayerGameOVer.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

const Vec2 kOffset(0, 30);

int integerText(const Popup& popup, const char* name) {
    auto* label = dynamic_cast<ui::Text*>(popup.find(name));
    if (!label) {
        logError("offer: layout has no \"%s\"; 0 assumed", name);
        return 0;
    }
    // atoi reads leading digits and an optional sign, so "+5" gives 5, while text that starts with
    // a letter gives 0.
    return std::atoi(label->getString().c_str());
}

}  // namespace

LevelOffer::~LevelOffer() = default;

bool LevelOffer::initOffer(const char* layout, const char* name, const char* amountLabel) {
    Def def;
    def.layout = layout;
    def.name = name;
    def.clickSound = false;  // the offers' buttons make no click
    if (!initPopup(def)) return false;
    amount_ = integerText(*this, amountLabel);
    price_ = float(integerText(*this, "lbValue"));
    setText("lbCoin", std::to_string(SaveLoadData::loadCoin(0)));
    connectButton("btnYes", [this] { btnYes(); });
    connectButton("btnWatch", [this] { btnWatch(); });
    connectButton("btnNo", [this] { hide(); });
    scheduleUpdate();
    return true;
}

bool LevelOffer::open(Hud* hud, Level* level) {
    hud_ = hud;
    level_ = level;
    if (!addToCurrentScene()) return false;
    show();
    getBody()->setPosition(VisibleRect::center() + kOffset);
    return true;
}

void LevelOffer::update(float) {
    // Coins bought in the store meanwhile show at once.
    setText("lbCoin", std::to_string(SaveLoadData::loadCoin(0)));
}

void LevelOffer::btnYes() {
    if (isClosing()) return;
    const int coins = SaveLoadData::loadCoin(0);
    // With a price of 30, a player with 25 coins is sent to the store and the offer stays open;
    // with exactly 30 the purchase goes through and leaves 0.
    if (price_ > float(coins)) {
        PopupOpeners::open(ScreenNames::kStoreCoin);
        return;
    }
    SaveLoadData::saveCoin(int(float(coins) - price_), false);
    granted(amount_);
}

void LevelOffer::granted(int amount) {
    // The null callback means that no lose popup follows, unlike in hide.
    hideThen(kCloseSeconds, nullptr);
    if (hud_) {
        hud_->showHud();
        grant(amount);
    }
}

void LevelOffer::btnWatch() {
    if (isClosing()) return;
    KivAdsManager* ads = KivAdsManager::getInstance();
    if (!ads->isVungleAdsPlayed()) {
        alert(kNoVideo);
        return;
    }
    // The video ends after this function has returned, so the callback holds a reference that
    // keeps the offer alive until then.
    RefPtr<LevelOffer> self(this);
    ads->showVungleAds([self](bool completed, int) {
        // An offer that was removed or is already closing grants nothing, even if the video was
        // watched to the end.
        if (!self->getParent() || self->isClosing()) return;
        if (completed) self->granted(self->videoReward());
        else self->alert(kVideoClosedEarly);
    });
}

void LevelOffer::alert(const char* text) {
    Node* toast = GameServerUI::getInstance()->creatAlertNode(text);
    if (!toast) return;
    toast->setPosition(VisibleRect::bottom() + Vec2(0, 200));
    addChild(toast, 20);
}

void LevelOffer::hide() {
    if (isClosing()) return;
    Hud* hud = hud_;
    // The callback keeps its own reference, so the level still exists when the lose popup opens.
    RefPtr<Level> level = level_;
    hideThen(
        kCloseSeconds, [hud, level] { LayerGameOVer::open(hud, level.get()); }, false);
}
