#pragma once
// What a won level writes, in the order the saved data relies on, and the numbers it rests on:
// the stars of the true score and the coins for new stars.
class Level;

namespace LevelResult {

inline constexpr int kCoinsPerNewStar = 10;

// Stars the score earns by the level's thresholds, one after another (0 to 3).
int starsForScore(const Level& level, int score);
// Coins for the stars above those already saved; 0 when none are new.
inline int coinReward(int savedStars, int stars) { return stars > savedStars ? (stars - savedStars) * kCoinsPerNewStar : 0; }

// Saves a win: the three-star daily counter, the level to play next, the coin reward, the level
// as complete with its stars and best score, the user info, the daily score, the leaderboard.
// Returns the coins rewarded.
int saveWin(int levelNumber, int score, int stars);

}  // namespace LevelResult
