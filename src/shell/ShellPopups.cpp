/*
 * Registers the function that opens the settings popup on request, either in the node that asked
 * or in the running scene, and at most once per holder.
 */
#include "src/shell/ShellPopups.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/shell/LayerSetting.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

void registerShellPopups() {
    PopupOpeners::set(ScreenNames::kSetting, [](const PopupRequest& request) {
        // Without an opener the running scene is searched instead; it can be null too, hence the
        // check below.
        eng::Node* holder = request.opener ? request.opener : eng::Director::getInstance()->getRunningScene();
        if (!holder) {
            eng::logWarning("popup \"%s\": no scene to open in", ScreenNames::kSetting);
            return;
        }
        if (holder->getChildByName(ScreenNames::kSetting)) return;  // one at a time
        LayerSetting* popup = LayerSetting::create();
        if (!popup) return;
        // Set before the popup is added, so the requester's callback is there from the start.
        if (request.onClosed) popup->setOnClosed(request.onClosed);
        if (request.opener) popup->addToOpener(request.opener);
        else popup->addToCurrentScene();
    });
}
