/*
 * Connects the coin store's name to a function that creates the popup, passes on the close
 * callback and shows it.
 */
#include "src/economy/EconomyPopups.h"

#include "src/economy/LayerStoreCoin.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

void registerEconomyPopups() {
    PopupOpeners::set(ScreenNames::kStoreCoin, [](const PopupRequest& request) {
        LayerStoreCoin* store = LayerStoreCoin::create();
        if (!store) return;
        if (request.onClosed) store->setOnClosed(request.onClosed);
        if (request.opener) {
            // With an opener, show() is called here; addToCurrentScene() below does that itself.
            store->addToOpener(request.opener);
            store->show();
        } else {
            store->addToCurrentScene();
        }
    });
}
