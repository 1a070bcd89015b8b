#pragma once
// The one table of scene-child names by which screens and popups find one another, and the
// checks on what the running scene holds. Every lookup of a popup by name goes through here.
#include <initializer_list>
#include <string>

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

// Social and promotion popups.
inline constexpr const char kFacebookInfo[] = "LayerFacebookInfo";
inline constexpr const char kAskLive[] = "AskLiveNode";
inline constexpr const char kSendLive[] = "SendLiveNode";
inline constexpr const char kInvite[] = "InviteNode";
inline constexpr const char kReceiveRequest[] = "ReceiveRequestNode";
inline constexpr const char kMoreGame[] = "MoreGameNode";

using NameList = std::initializer_list<const char*>;

}  // namespace ScreenNames

// True when the running scene has a direct child of that name.
bool isOpen(const std::string& name);
// True when the running scene has a direct child of any of the names.
bool anyOpen(ScreenNames::NameList names);
