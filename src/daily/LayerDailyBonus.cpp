/*
 * Shows the sign-in ladder as a grid of tiles cloned from one layout node and pays the current
 * step. DailyEvents holds the number of the next step and tells whether a claim is open; the popup
 * reads both to cover past tiles and to wire up today's. A tap on that tile and the claim button
 * both end in claim(), which stores the progress, pays the prize and then switches both controls
 * off. claim() tests nothing itself, so a caller must first make sure that a claim is open.
 */
#include "src/daily/LayerDailyBonus.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/SignInLadder.h"
#include "src/online/Flurry.h"
#include "src/progress/DailyEvents.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {

// A label that is missing, or is not a text, is skipped without a message, so a layout may leave
// it out.
void setChildText(Node* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(parent, name))) label->setString(text);
}

void setChildVisible(Node* parent, const char* name, bool visible) {
    if (Node* child = ui::seekNodeByName(parent, name)) child->setVisible(visible);
}

}  // namespace

LayerDailyBonus* LayerDailyBonus::create() { return eng::createAutoreleased<LayerDailyBonus>(); }

bool LayerDailyBonus::init() {
    Def def;
    def.layout = "cos/mainUI/layer_dailybonus.csb";
    def.name = ScreenNames::kDailyBonus;
    def.sceneZ = 10;
    if (!initPopup(def)) return false;
    scrollView_ = find("scrollView");
    connectButton("btnClose", [this] { backCallback(); });
    connectButton("btnClaim", [this] { claimBtnCallBack(); });
    setSignInNumber(DailyEvents::getInstance().getSignInBonusDayNumber());
    createDailyNode();
    showAction();
    return true;
}

void LayerDailyBonus::createDailyNode() {
    auto* templ = dynamic_cast<ui::Widget*>(find("dailyNode"));
    if (!templ || !scrollView_) {
        logError("LayerDailyBonus: the layout has no \"dailyNode\" or \"scrollView\"; no ladder is shown");
        return;
    }
    DailyEvents& events = DailyEvents::getInstance();
    const int today = events.getSignInBonusDayNumber();
    // Asked before the number is read again, because this call can restart the month. If the count
    // was 25, day then becomes 0: no tile is covered and step 0 is the one on offer.
    const bool open = events.isDailySignInBonus();
    // The monthly restart may just have set the day number back to 0.
    const int day = open ? events.getSignInBonusDayNumber() : today;
    if (day != today) setSignInNumber(day);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int n = 5 * r + c;
            ui::Widget* tile = templ->clone();
            tile->setVisible(true);
            // Columns run right and rows run down from y = 480. Step 13 is row 2, column 3, and
            // lands at (360, 240).
            tile->setPosition(Vec2(float(kTileSize * c), float(480 - kTileSize * r)));
            scrollView_->addChild(tile);
            // A plain pointer: the scroll view owns the tile, so the entry is good only while the
            // tile stays in it.
            tiles_[n] = tile;
            setButtonAndValueByDay(tile, n);
            // The day number counts the claimed steps, so a day of 3 covers tiles 0, 1 and 2 and
            // leaves tile 3 as the next one.
            if (n < day) setChildVisible(tile, "blackPanel", true);
            if (n == day && open) {
                ui::Widget* button = ui::seekWidgetByName(tile, "btn");
                connect(button, [this, n] { tileCallBack(n); });
                // Today's tile breathes, so the player sees which one to take.
                if (button) {
                    // Saved before the pulse starts, since stopping the pulse midway leaves the
                    // button at some size between 0.94 and 1.06 of this one.
                    const float scale = buttonScale_ = button->getScaleX();
                    auto* pulse = RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, scale * 1.06f),
                                                                         ScaleTo::create(0.5f, scale * 0.94f)));
                    pulse->setTag(kPulseTag);
                    button->runAction(pulse);
                }
            }
        }
    }
    setChildVisible(getBody(), "lbTodaySignIn", !open);
    if (auto* claim = dynamic_cast<ui::Widget*>(find("btnClaim"))) {
        claim->setEnabled(open);
        claim->setBright(open);
    }
}

void LayerDailyBonus::setButtonAndValueByDay(Node* tile, int n) {
    const SignInReward reward = SignInLadder::rewardAt(n);
    const std::string picture = SignInLadder::itemPicture(n);
    // A step without a picture keeps the button image and the hidden or shown state of "pn" that
    // the template came with.
    if (!picture.empty()) {
        if (auto* button = dynamic_cast<ui::Button*>(ui::seekNodeByName(tile, "btn")))
            button->loadTextures(picture, picture, picture, ui::TextureResType::PLIST);
        setChildVisible(tile, "pn", true);
    }
    // An itemId of 0 marks a coin step, which shows its coins; other steps show the item amount.
    setChildText(tile, "lbValue", "x " + std::to_string(reward.itemId != 0 ? reward.amount : reward.coins));
    // Steps count from 0 but the player sees days from 1, so step 0 reads "1".
    setChildText(tile, "lbDay", std::to_string(n + 1));
}

void LayerDailyBonus::reward(int n) { SignInLadder::pay(n); }

void LayerDailyBonus::setSignInNumber(int count) { setText("lbSignInNumber", std::to_string(count)); }

void LayerDailyBonus::claim(int n) {
    DailyEvents& events = DailyEvents::getInstance();
    {
        // The step, the day of the claim and the prize reach the file together.
        UserDefault::FlushBatch batch;
        // The stored number is the next step to pay: claiming step 6 stores 7, and a popup opened
        // later covers steps 0 to 6.
        events.setSignInBonusDayNumber(n + 1);
        events.setDailySignInBonusDay();
        reward(n);
    }
    setChildVisible(getBody(), "lbTodaySignIn", true);
    setSignInNumber(n + 1);
    markClaimed(n);
    if (auto* claimButton = dynamic_cast<ui::Widget*>(find("btnClaim"))) {
        claimButton->setEnabled(false);
        claimButton->setBright(false);
    }
}

void LayerDailyBonus::markClaimed(int n) {
    // The tile can be null when the layout had no template and no ladder was built; the claim
    // button may still have paid the step, and there is nothing to cover.
    if (n < 0 || n >= SignInLadder::kSteps || !tiles_[n]) return;
    setChildVisible(tiles_[n], "blackPanel", true);
    // The overlay does not stop touches: the tile is switched off instead.
    if (auto* button = ui::seekWidgetByName(tiles_[n], "btn")) {
        button->addTouchEventListener(nullptr);
        // The saved scale belongs to the pulsing button alone, so a button without the pulse keeps
        // its own size.
        if (button->getActionByTag(kPulseTag)) {
            button->stopActionByTag(kPulseTag);
            button->setScale(buttonScale_);
        }
    }
}

void LayerDailyBonus::claimBtnCallBack() {
    DailyEvents& events = DailyEvents::getInstance();
    if (isClosing() || !events.isDailySignInBonus()) return;
    // The step is read at the press, not when the popup was built, so the button pays whatever
    // step is next by then.
    claim(events.getSignInBonusDayNumber());
}

void LayerDailyBonus::tileCallBack(int n) {
    // The tile keeps the step it was built with. Once step 4 is claimed the stored number is 5, so
    // another tap on tile 4 fails the last test too.
    DailyEvents& events = DailyEvents::getInstance();
    // Checked again: a second tap, or a tap after the claim button, must not pay twice.
    if (isClosing() || !events.isDailySignInBonus() || events.getSignInBonusDayNumber() != n) return;
    claim(n);
    Flurry::logEvent("LayerDailyBonus", {{"Action", Value("press sign in bonus button")},
                                         {"singInDay", Value("user sing in at day " + std::to_string(n + 1))}});
}

void LayerDailyBonus::backCallback() { hideAction(); }

void LayerDailyBonus::showAction() { showWithContent(scrollView_); }

void LayerDailyBonus::hideAction() { hideWithContent(scrollView_); }

Node* LayerDailyBonus::getTile(int n) const {
    if (n < 0 || n >= SignInLadder::kSteps) return nullptr;
    return tiles_[n];
}
