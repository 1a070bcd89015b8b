#pragma once
// The leaderboard wrapper (the game uses "leaderboard_high_score" with the total score).
#include <string>

class KivGameServices {
public:
    static constexpr const char* kHighScoreBoard = "leaderboard_high_score";
    static void submitScore(const std::string& leaderboard, int score);
    static void showLeaderBoardIntent(const std::string& leaderboard);
};
