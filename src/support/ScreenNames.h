#pragma once
// The one table of scene-child names by which screens and popups find one another, and the
// checks on what the running scene holds. Every lookup of a popup by name goes through here.
#include <initializer_list>
#include <string>

namespace eng {
class Node;
}

namespace ScreenNames {

// In-level children of the gameplay scene.
inline constexpr const char kHud[] = "hud";
inline constexpr const char kMissionInfo[] = "MissionInfo";
inline constexpr const char kPause[] = "LayerPause";
inline constexpr const char kEndGame[] = "LayerEndGame";
inline constexpr const char kGameOver[] = "LayerGameOVer";
inline constexpr const char kOutOfMove[] = "LayerOutOfMove";
inline constexpr const char kOutOfTime[] = "LayerOutOfTime";
inline constexpr const char kQuitLevel[] = "LayerQuitLevel";

// Stores, opened from the level and from the map.
inline constexpr const char kStoreItem[] = "LayerStoreItem";
inline constexpr const char kStoreCoin[] = "LayerStoreCoin";

// Map, daily and lives popups.
inline constexpr const char kDailyBonus[] = "LayerDailyBonus";
inline constexpr const char kDailyMission[] = "LayerDailyMission";
inline constexpr const char kSlotMachine[] = "LayerSlotMachine";
inline constexpr const char kOutOfLive[] = "LayerOutOfLive";
inline constexpr const char kBuyLive[] = "LayerBuyLive";

// Shell popups.
inline constexpr const char kSetting[] = "LayerSetting";
inline constexpr const char kRateGame[] = "NodeRateGame";

// Children of the board node (not of the scene).
inline constexpr const char kTargetComplete[] = "TargetComplete";

// Social and promotion popups.
inline constexpr const char kFacebookInfo[] = "LayerFacebookInfo";
inline constexpr const char kAskLive[] = "AskLiveNode";
inline constexpr const char kSendLive[] = "SendLiveNode";
inline constexpr const char kInvite[] = "InviteNode";
inline constexpr const char kReceiveRequest[] = "ReceiveRequestNode";
inline constexpr const char kMoreGame[] = "MoreGameNode";
// The map's social bar (inbox count, invite, send lives): opened with PopupOpeners and the bottom
// bar as the request's opener, it adds itself there while the player is logged in.
inline constexpr const char kInboxBar[] = "InboxNode";

using NameList = std::initializer_list<const char*>;

// The named lists the level's rules test against the running scene.

// Board touches, item drags and the pause button are refused while one of these shows.
inline constexpr NameList kBlockPlayInput = {kStoreItem, kPause, kGameOver, kEndGame};
// Touching an item button is refused while one of these shows (the coin store, not the win
// popup, unlike the list above).
inline constexpr NameList kBlockItemTouch = {kStoreItem, kPause, kGameOver, kStoreCoin};
// The clock does not run while the briefing or the item store shows.
inline constexpr NameList kClockStopped = {kMissionInfo, kStoreItem};
// Once the clock is at zero it stays there while an end popup or an offer shows.
inline constexpr NameList kClockHeldAtZero = {kOutOfTime, kEndGame, kGameOver, kOutOfMove};
// The level has ended: the board's per-frame logic stops.
inline constexpr NameList kLevelEnded = {kEndGame, kGameOver};

// What the back key of the gameplay scene does, checked in this order; the first name present
// wins. With none present, the back key pauses the level.
enum class BackKeyAction { Hide, LeaveToMap };
struct BackKeyStep {
    const char* name;
    BackKeyAction action;
};
inline constexpr BackKeyStep kBackKeyOrder[] = {
    {kStoreItem, BackKeyAction::Hide},      {kPause, BackKeyAction::Hide},
    {kGameOver, BackKeyAction::LeaveToMap}, {kEndGame, BackKeyAction::LeaveToMap},
    {kOutOfTime, BackKeyAction::Hide},      {kOutOfMove, BackKeyAction::Hide},
    {kMissionInfo, BackKeyAction::LeaveToMap},
};

}  // namespace ScreenNames

// True when the running scene has a direct child of that name.
bool isOpen(const std::string& name);
// True when the running scene has a direct child of any of the names.
bool anyOpen(ScreenNames::NameList names);
// The running scene's direct child of that name, or null.
eng::Node* openScreen(const std::string& name);
