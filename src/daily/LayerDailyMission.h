#pragma once
// The daily missions popup: today's unclaimed missions with what is left to do and their reward;
// a finished one is claimed once, its coins and its claimed flag written together.
#include "src/support/Popup.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

class LayerDailyMission : public Popup {
public:
    // Built (today's list drawn or restored first), with its opening frames started.
    static LayerDailyMission* create();
    bool init() override;

    // Builds and appends the row of today's list position `position` (0 to 6) of kind `kind`.
    void createMissionItem(int position, int kind);
    void btnCloseCallBack();
    void showAction();
    void hideAction();

    eng::ui::ListView* getListView() const { return listView_; }

private:
    void claim(eng::ui::Widget* row, int position, int kind);

    eng::ui::ListView* listView_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
};
