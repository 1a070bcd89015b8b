/*
 * Wraps the leaderboard calls as single map messages to the application; no reply is registered,
 * so a caller does not learn whether a score was accepted.
 */
#include "src/online/KivGameServices.h"

#include "src/online/NDKHelper.h"

void KivGameServices::submitScore(const std::string& leaderboard, int score) {
    sendMessageWithParams("submitScore", eng::Value(eng::ValueMap{{"leaderBoardName", leaderboard}, {"score", score}}));
}

void KivGameServices::showLeaderBoardIntent(const std::string& leaderboard) {
    sendMessageWithParams("showLeaderBoard", eng::Value(eng::ValueMap{{"leaderBoardName", leaderboard}}));
}
