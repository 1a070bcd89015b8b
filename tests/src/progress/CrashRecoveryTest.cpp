// Saves in a child process killed with SIGKILL at an arbitrary moment: everything that was
// flushed before the kill must load again, from a store that is never torn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/Clock.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "StoreFixture.h"

namespace {

namespace sld = SaveLoadData;

class CrashRecoveryTest : public StoreFixture {};

// The child's loop: each round saves a coin count, a daily counter and a best score (each
// flushed), then reports the round on the pipe. It never returns.
[[noreturn]] void saveForever(int reportFd) {
    for (int round = 1;; ++round) {
        sld::saveCoin(round, false);
        sld::saveCollectRedDaily(round);
        sld::saveBestScore(1, round, false);
        sld::saveMapNumber(round);  // not flushed by itself; rides on the next flush
        if (write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) _exit(1);
    }
}

TEST_F(CrashRecoveryTest, EverythingFlushedBeforeAKillLoadsAgain) {
    for (const int killAfter : {1, 17, 60, 150}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        int round = 0;
        while (reported < killAfter && read(fds[0], &round, sizeof round) == static_cast<ssize_t>(sizeof round))
            reported = round;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        ASSERT_EQ(reported, killAfter);

        reloadFromDisk();
        const int red = sld::loadCollectRedDaily(0);
        const int coin = sld::loadCoin(0);
        const int best = sld::loadBestScore(1, 0);
        // Whole rounds or part of the next one, in save order; never less than was reported.
        EXPECT_GE(red, reported);
        EXPECT_GE(coin, red);
        EXPECT_LE(coin, red + 1);
        EXPECT_GE(red, best);
        EXPECT_LE(red, best + 1);
        EXPECT_GE(sld::loadMapNumber(0), best - 1);

        store().clear();
        store().flush();
    }
}

TEST_F(CrashRecoveryTest, ASpentLifeAndAClaimedMissionStaySpentAfterAKill) {
    eng::ScopedFixedClock clock(utcTime(2026, 5, 4, 18));  // the child inherits it
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DailyEvents events;
        events.setCurrentLife(events.getCurrentLife() - 1);
        events.saveDailyMissionCompleted(3, true);
        events.setDailySpin(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    reloadFromDisk();
    DailyEvents restarted;
    EXPECT_EQ(restarted.getCurrentLife(), 4);
    EXPECT_TRUE(restarted.isDailyMissionCompleted(3));
    EXPECT_EQ(restarted.getDailySpin(), 1);
}

}  // namespace
