/*
 * Lists today's unclaimed missions as rows cloned from a template and pays a finished one when its
 * button is pressed. DailyEvents owns the list and the claimed flags, while DailyMissionKind
 * supplies the text, the reward and what is left to do. A mission is known by two numbers: its
 * position in today's list, under which the claim is stored, and its kind, which decides the
 * reward. Rows are filled once, when the popup is built, so claim() asks for the current state
 * again before it pays.
 */
#include "src/daily/LayerDailyMission.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/DailyMissionKind.h"
#include "src/online/Flurry.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

void setRowText(Node* row, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(row, name))) label->setString(text);
}

}  // namespace

LayerDailyMission* LayerDailyMission::create() { return eng::createAutoreleased<LayerDailyMission>(); }

bool LayerDailyMission::init() {
    Def def;
    def.layout = "cos/mainUI/layer_dailymission.csb";
    def.name = ScreenNames::kDailyMission;
    def.sceneZ = 10;
    if (!initPopup(def)) return false;
    listView_ = dynamic_cast<ui::ListView*>(find("listView"));
    template_ = dynamic_cast<ui::Widget*>(find("itemMission"));
    connectButton("btnClose", [this] { btnCloseCallBack(); });
    DailyEvents& events = DailyEvents::getInstance();
    // Has to come before the loop, which reads its length and its kinds from the list prepared
    // here.
    events.initDailyMission();
    for (int i = 0; i < events.getTotalMissionDaily(); ++i) {
        const int kind = events.getMissionAtIndex(i);
        // A position past the end of a short (restored) list holds no mission at all.
        if (kind < 0) continue;
        if (!events.isDailyMissionCompleted(i)) createMissionItem(i, kind);
    }
    showAction();
    return true;
}

void LayerDailyMission::createMissionItem(int position, int kind) {
    if (!template_ || !listView_) {
        logError("LayerDailyMission: the layout has no \"itemMission\" or \"listView\"; no missions are shown");
        return;
    }
    ui::Widget* row = template_->clone();
    row->setVisible(true);
    const DailyMissionKind mission = DailyMissionKind::of(kind);
    const int remaining = DailyMissionKind::remaining(kind);
    // Progress may run past the goal, so a negative remainder counts as finished as well.
    const bool done = remaining <= 0;
    if (Node* ok = ui::seekNodeByName(row, "btnOk")) ok->setVisible(done);
    if (Node* notOk = ui::seekNodeByName(row, "btnNotOk")) notOk->setVisible(!done);
    setRowText(row, "lbMission", mission.text);
    setRowText(row, "lbReward", std::to_string(mission.reward));
    // Play-time missions count in seconds and are shown as a time; the others show the plain
    // number left.
    setRowText(row, "lbRemain",
               mission.playTime ? DailyEvents::convertSecondToMinute(remaining) : std::to_string(remaining));
    // The final false leaves the sound to claim(), which plays it only after its checks have
    // passed.
    connect(ui::seekWidgetByName(row, "btnOk"), [this, row, position, kind] { claim(row, position, kind); }, false);
    listView_->pushBackCustomItem(row);
}

void LayerDailyMission::claim(ui::Widget* row, int position, int kind) {
    DailyEvents& events = DailyEvents::getInstance();
    // The button shows only for a finished mission; checked again so that a claim can never be
    // paid twice, nor for a list that was redrawn since the popup opened.
    if (isClosing() || events.isDailyMissionCompleted(position) || events.getMissionAtIndex(position) != kind ||
        DailyMissionKind::remaining(kind) > 0)
        return;
    Sound::getInstance()->PlaySoundEffect("sfx/sound_buycomplete.mp3");
    // The press being handled comes from a button inside this row. Without the extra reference,
    // removing the row could destroy that button and its handler while the handler is still
    // running.
    RefPtr<ui::Widget> hold(row);
    row->removeFromParent();
    {
        // The coins and the claimed flag reach the file together.
        UserDefault::FlushBatch batch;
        // The reward is looked up again from the kind, so the amount paid does not depend on the
        // label in the row.
        SaveLoadData::addCoin(DailyMissionKind::of(kind).reward);
        events.saveDailyMissionCompleted(position, true);
    }
    // Kinds count from 0 and are reported from 1, so kind 0 is sent as mission 1.
    Flurry::logEvent("LayerDailyMission", {{"Action", Value("press button complete mission " + std::to_string(kind + 1))}});
}

void LayerDailyMission::btnCloseCallBack() { hideAction(); }

void LayerDailyMission::showAction() { showWithContent(listView_); }

void LayerDailyMission::hideAction() { hideWithContent(listView_); }
