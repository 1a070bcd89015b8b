#pragma once
// The friends' scores of one level, ranked as the game server sends them, each with a button to
// send a life, and a button to share the screen; without a social session, a login button.
// The briefing and the end popups place it; it never reaches above the online layer.
#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {
class ActionTimeline;
class ListView;
class Widget;
}  // namespace eng::ui

class FriendScoreNode : public eng::Node {
public:
    // The panel of one level, by its number (the online layer sits below the board's Level).
    static FriendScoreNode* createWithLevel(int levelNumber);
    bool init(int levelNumber);
    ~FriendScoreNode() override;

    // Shows the scores panel and requests the scores; `withShare` also shows the share controls.
    void loadFriendScore(bool withShare);
    // Sends the friends' scores request of the level.
    void loadFriendScoreToListView(int levelNumber);
    // Slides the panel out (frames 30 to 60).
    void animationOut();
    // Whether one of today's daily missions is the share mission.
    static bool isHaveMissionShare();

    // Fills the list from a reply body; false (list left empty, logged) when it is not a reply
    // with a "data" array.
    bool fillList(const std::string& body);
    eng::ui::ListView* getListView() const { return listView_; }
    eng::Node* getLoginPanel() const { return loginPanel_; }
    eng::Node* getLogoutPanel() const { return logoutPanel_; }

    static constexpr const char* kLayout = "cos/gameserverUI/layer_gameplay_friend_score.csb";
    static constexpr const char* kTag = "loadFriendScoreToListView";
    static constexpr int kShareMission = 2;

private:
    void onLoginPressed();
    void onSharePressed();
    void setupSendButton(eng::Node* row, const std::string& friendId);
    void addAvatar(eng::Node* row, const std::string& friendId);

    int levelNumber_ = 0;
    bool sending_ = false;  // a send-life request awaits its answer
    eng::Node* layout_ = nullptr;
    eng::ui::ActionTimeline* timeline_ = nullptr;
    eng::Node* loginPanel_ = nullptr;   // "fbLogin": the scores, with a session
    eng::Node* logoutPanel_ = nullptr;  // "fbLogout": the login button
    eng::ui::ListView* listView_ = nullptr;
    eng::ui::Widget* rowTemplate_ = nullptr;  // "fbLogin" / "avatar", kept out of the list
};
