/*
 * Turns a score into stars and writes a won level to the saved data. saveWin works out the coin
 * reward from the stars saved earlier, so it does that before storing the new ones, and returns
 * the reward to its caller.
 */
#include "src/session/LevelResult.h"

#include <climits>

#include "engine/platform/UserDefault.h"
#include "src/board/Level.h"
#include "src/online/KivGameServices.h"
#include "src/progress/SaveLoadData.h"

namespace LevelResult {

int starsForScore(const Level& level, int score) {
    const int thresholds[3] = {level.star1, level.star2, level.star3};
    // Counting stops at the first threshold missed: with 100, 200 and 300, a score of 250 gives 2
    // stars.
    int stars = 0;
    while (stars < 3 && score >= thresholds[stars]) ++stars;
    return stars;
}

namespace {
// Stored counters can be tampered with: adding never wraps.
int plus(int a, int b) { return a > INT_MAX - b ? INT_MAX : a + b; }
}  // namespace

int saveWin(int levelNumber, int score, int stars) {
    using namespace SaveLoadData;
    // One flush for the whole result.
    eng::UserDefault::FlushBatch batch;
    if (stars == 3) saveTotalPlayWith3StarDaily(plus(loadTotalPlayWith3StarDaily(0), 1));
    saveCurrentMissionPlaying(levelNumber + 1);
    // Must stay ahead of saveNumberStar. Going from 1 saved star to 3 pays 20 coins, and winning
    // with 3 again pays 0.
    const int reward = coinReward(loadNumberStar(levelNumber, 0), stars);
    if (reward > 0) {
        saveCoin(plus(loadCoin(0), reward), false);
    }
    saveLevelComplete(levelNumber, false);
    saveNumberStar(levelNumber, stars, false);
    saveBestScore(levelNumber, score, false);
    saveUserInfo();
    // A score of zero or less adds nothing to the daily total.
    saveTotalScoreDaily(plus(loadTotalScoreDaily(0), score > 0 ? score : 0));
    KivGameServices::submitScore("leaderboard_high_score", getTotalScore());
    return reward;
}

}  // namespace LevelResult
