/*
 * Opens the rating prompt by name, over the requesting node when there is one and on the current
 * scene otherwise.
 */
#include "src/map/MapPopups.h"

#include "src/map/NodeRateGame.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

void registerMapPopups() {
    PopupOpeners::set(ScreenNames::kRateGame, [](const PopupRequest& request) {
        NodeRateGame* prompt = NodeRateGame::create();
        if (!prompt) return;
        if (request.opener) {
            // With a child of that name already there, the new prompt is left to the autorelease
            // pool.
            if (!request.opener->getChildByName(ScreenNames::kRateGame)) prompt->addToOpener(request.opener);
        } else {
            prompt->addToCurrentScene();
        }
    });
}
