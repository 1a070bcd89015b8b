/*
 * Links popup names to the code that builds each popup, so that a request by name ends in openOnce
 * for the right class. The registration function fills the table once and then settles any slot
 * machine prize still owed. When a request arrives, openOnce picks the parent, refuses a
 * duplicate, builds the popup and attaches it.
 */
#include "src/daily/DailyPopups.h"

#include "engine/base/Log.h"
#include "src/daily/LayerBuyLive.h"
#include "src/daily/LayerDailyBonus.h"
#include "src/daily/LayerDailyMission.h"
#include "src/daily/LayerOutOfLive.h"
#include "src/daily/LayerSlotMachine.h"
#include "src/daily/SlotSpinLedger.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

namespace {

// Adds the popup onto the request's opener (z 10) or to the running scene under its name, once.
template <typename PopupType>
void openOnce(const char* name, const PopupRequest& request) {
    eng::Node* parent = request.opener;
    // The duplicate test looks where the popup would be added: among the opener's children if
    // there is one, otherwise by the global isOpen.
    if (parent ? parent->getChildByName(name) != nullptr : isOpen(name)) return;
    PopupType* popup = PopupType::create();
    if (!popup) {
        eng::logError("popup \"%s\" could not be built", name);
        return;
    }
    // Set before the popup is attached, so the callback is in place by the time it is on display.
    // If building failed, onClosed is not called.
    popup->setOnClosed(request.onClosed);
    if (parent) popup->addToOpener(parent);
    else popup->addToCurrentScene();
}

template <typename PopupType>
void registerOpener(const char* name) {
    // The lambda keeps the pointer, not a copy of the text, so the name must live as long as the
    // opener; constants do.
    PopupOpeners::set(name, [name](const PopupRequest& request) { openOnce<PopupType>(name, request); });
}

}  // namespace

void registerDailyPopups() {
    registerOpener<LayerDailyBonus>(ScreenNames::kDailyBonus);
    registerOpener<LayerDailyMission>(ScreenNames::kDailyMission);
    registerOpener<LayerSlotMachine>(ScreenNames::kSlotMachine);
    registerOpener<LayerOutOfLive>(ScreenNames::kOutOfLive);
    registerOpener<LayerBuyLive>(ScreenNames::kBuyLive);
    const int owed = SlotSpinLedger::settle();
    if (owed != SlotSpinLedger::kNothingOwed) eng::log("slot machine: the prize of a spin cut short was paid (%d)", owed);
}
