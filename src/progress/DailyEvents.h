#pragma once
// The time-based state of the meta game: lives with their refill clock and maximum, the daily
// sign-in day, today's spins, today's seven missions with their claimed flags, and the daily reset.
// Every change is flushed with the write it belongs to, so a crash cannot give back a spent life
// or a claimed reward. Calendar tests compare whole UTC dates (docs/saved-data.md).
#include <random>
#include <string>
#include <vector>

class DailyEvents {
public:
    static constexpr int kSecondsPerLife = 1800;
    static constexpr int kUnlimitedLivesMax = 10;  // a maximum of 10 means lives never run out
    static constexpr int kMaxSignInDay = 30;
    static constexpr int kMissionFlags = 8;        // claimed flags kept for positions 0 to 7

    // The process-wide instance, created on first use.
    static DailyEvents& getInstance();
    // Reads the stored state, credits due lives and draws or restores today's missions, as at
    // start-up. Public so tests can simulate a restart; the game uses getInstance().
    DailyEvents();

    // Lives.
    // Current lives, clamped to the maximum held here.
    int getCurrentLife();
    // Sets the lives: cut to the maximum, and starting the refill clock when spending from full.
    void setCurrentLife(int n);
    int getBonusLifeMax() const;  // as stored
    // Sets the maximum here, in item slot 19 (flushed, mirrored to the server) and in the store.
    void setBonusLifeMax(int n);
    // Seconds until the next life (zero or less when one is due). Pulls a next-life time left far
    // ahead (the change of year) back to 30 minutes, and credits due lives while below the maximum.
    int getTimeToAddLife();
    void setTimeToAddLife(int t);
    // Adds the lives earned since the time of the next life.
    void calculateLife();
    // The life clock: UTC day of the year x 2592000 + seconds of the day.
    static int getCurrentTime();
    // "m:ss" with unpadded, uncapped minutes; negative parts show as 0.
    static std::string convertSecondToMinute(int seconds);

    // Sign-in bonus.
    // Whether a sign-in reward can be claimed today; in a new month the day number restarts at 0.
    bool isDailySignInBonus();
    int getSignInBonusDayNumber() const;
    // Ignored outside 0 to 30; else stored and mirrored in item slot 17.
    void setSignInBonusDayNumber(int n);
    // Records today as the day of the last claim.
    void setDailySignInBonusDay();

    // Spins.
    int getDailySpin() const;  // spins used today
    void setDailySpin(int n);

    // Daily missions.
    // Draws today's list (with the daily reset) on a new UTC date or when none was ever drawn;
    // otherwise keeps the list in memory or restores the stored one.
    void initDailyMission();
    int getTotalMissionDaily() const { return 7; }
    int getMissionAtIndex(int i) const;  // -1 outside the list
    bool isDailyMissionCompleted(int i) const;
    void saveDailyMissionCompleted(int i, bool flag);
    int getTotalMissionComplete() const;  // claimed among positions 0 to 6
    void saveDailyMissionList();          // stores today's list (flushed by the caller's change)
    int getTotalShareToday() const;       // 1 when the share bonus was already taken today
    // Zeroes the daily counters and the day's friend bookkeeping.
    void resetDaily();

private:
    void storeLifeState();
    void setCurrentLifeUnflushed(int n);
    void calculateLifeUnflushed();

    int timeNextLife_ = 0;
    int currentLife_ = 5;
    int lifeMax_ = 5;
    std::vector<int> missions_;
    std::mt19937 random_;
};
