#pragma once
// The promotion popup: the promoted apps not yet rewarded, each with its cached icon and an
// "Install" button (the store page) that turns into "Recieve" once the app is installed, which
// pays 200 coins once per app. Apps installed before the popup was first opened pay nothing.
#include <string>

#include "src/online/RowList.h"
#include "src/support/Popup.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

class MoreGameNode : public Popup {
public:
    static constexpr const char* kLayout = "cos/addonUI/moregame_node.csb";
    static constexpr int kRewardCoins = 200;
    static constexpr float kUpdateSeconds = 2.0f;
    static constexpr int kTagInstall = 1;
    static constexpr int kTagReceive = 2;
    static constexpr const char* kFirstCheckKey = "FirstCheckAppInstall";

    static MoreGameNode* create();
    bool init() override;

    // Once per device: apps already installed are marked rewarded.
    static void firstCheckAppInstall();
    static bool isRewarded(const std::string& package);
    // Whether every listed app is installed.
    static bool isOutOfGame();
    // The store page of a package (package-name characters only; "" otherwise).
    static std::string storePage(const std::string& package);

    void createMoreGameList();
    // Turns the install buttons of apps installed meanwhile into receive buttons.
    void updateBtn(float dt = 0);
    eng::ui::ListView* getListView() const { return rows_.list(); }

private:
    void press(eng::ui::Widget* item, eng::ui::Widget* button, const std::string& package);
    void setButton(eng::ui::Widget* button, int tag);

    RowList rows_;
};
