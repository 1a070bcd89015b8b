#include "src/session/SessionPopups.h"

#include "engine/base/Log.h"
#include "src/session/MissionInfo.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

void registerSessionPopups() {
    // The briefing of `request.level`, over the running scene (z 6, tag 1111). A level already
    // briefed is not briefed twice.
    PopupOpeners::set(ScreenNames::kMissionInfo, [](const PopupRequest& request) {
        if (isOpen(ScreenNames::kMissionInfo)) return;
        MissionInfo* briefing = MissionInfo::createWithLevelMap(request.level);
        if (!briefing) return;
        briefing->open();
    });
}
