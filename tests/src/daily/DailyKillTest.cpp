// A child process claims the sign-in step and finished missions, spins the slot machine and buys
// lives through the real popups, and is killed with SIGKILL at random moments, again and again on
// one store. After each kill the store, once the game's start-up recovery has run, must hold
// either the state before the payout in progress or that payout whole: never a prize paid twice,
// never coins taken without the prize.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <vector>

#include "helpers/DailyKillRecord.h"
#include "src/daily/DailyMissionKind.h"
#include "src/daily/SignInLadder.h"
#include "src/daily/SlotPrize.h"
#include "tests/src/progress/StoreFixture.h"

namespace {

using namespace dailykill;

int itemSlot(int id) {
    for (int i = 0; i < 6; ++i) {
        if (kItemIds[i] == id) return i;
    }
    return -1;
}

std::string describe(const Snapshot& s) {
    std::ostringstream out;
    out << "coins " << s.coins << " items";
    for (int v : s.items) out << " " << v;
    out << " max " << s.lifeMax << " signIn " << s.signInDay << " spins " << s.spins << " claimed " << s.claimed
        << " owed " << s.owed;
    return out.str();
}

// The state after one whole payout of `record`, from the state it began with; for a spin, the
// one of winning index `winning`.
Snapshot applied(const Record& record, int winning = -1) {
    Snapshot s = record.state;
    switch (record.action) {
    case kSignIn: {
        const SignInReward reward = SignInLadder::rewardAt(record.arg);
        s.signInDay = record.arg + 1;
        s.coins += reward.coins;
        if (reward.itemId != 0) s.items[itemSlot(reward.itemId)] += reward.amount;
        break;
    }
    case kMission:
        s.coins += DailyMissionKind::of(record.arg).reward;
        s.claimed |= 1 << record.position;
        break;
    case kSpin: {
        const SlotPrize prize = SlotPrize::of(winning);
        s.spins = record.arg / 10 + 1;
        s.coins += prize.coins - record.arg;
        if (prize.itemId != 0) s.items[itemSlot(prize.itemId)] += 1;
        break;
    }
    case kRaise:
        s.lifeMax += 1;
        s.coins -= 200;
        break;
    }
    return s;
}

// Equal, but for what opening the next popup may change on its own: a new day's missions clear
// the claimed flags, a new month's first opening restarts the ladder.
bool sameBesidesDayChanges(const Snapshot& found, Snapshot expected, bool monthMayTurn) {
    if (found.claimed == 0) expected.claimed = 0;
    if (monthMayTurn && found.signInDay == 0) expected.signInDay = 0;
    return found == expected;
}

class DailyKillTest : public StoreFixture {};

TEST_F(DailyKillTest, AKillAtAnyMomentNeverPaysTwiceNorTakesCoinsWithoutThePrize) {
    SaveLoadData::saveCoin(1000000);
    store().flush();
    Snapshot checked = readSnapshot();
    std::mt19937 random(20261225);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    int midPayout = 0;
    int owedAtKill = 0;
    while (runs < 12 || (std::chrono::steady_clock::now() < deadline && runs < 40)) {
        // Each run is a new month, so the child has a ladder to climb and days to spend.
        const std::time_t start = utcTime(2030 + runs / 12, runs % 12 + 1, 1, 10);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string when = std::to_string(static_cast<long long>(start));
            const std::string seed = std::to_string(runs + 1);
            execl(HM_DAILY_KILL_CHILD, HM_DAILY_KILL_CHILD, storePath().c_str(), fd.c_str(), when.c_str(), seed.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::vector<Record> records;
        // One run in four the kill lands at any moment; the others aim at a payout under way,
        // in turn a sign-in claim, a mission claim or a purchase, and a spin: right after the
        // child says one begins, within the time it takes (a claim writes in well under a
        // millisecond, a spin runs about 5 ms in the child).
        const size_t killAfter = random() % 12;
        const int aim = runs % 4;
        auto aimed = [&] {
            if (aim == 0) return true;
            if (records.empty() || records.back().phase != kBegin) return false;
            const int action = records.back().action;
            return aim == 1 ? action == kSignIn : aim == 2 ? (action == kMission || action == kRaise) : action == kSpin;
        };
        Record record;
        while ((records.size() < killAfter || !aimed()) &&
               read(fds[0], &record, sizeof record) == static_cast<ssize_t>(sizeof record))
            records.push_back(record);
        const unsigned window[] = {3000, 600, 1500, 6000};  // microseconds
        usleep(random() % window[aim]);
        kill(child, SIGKILL);
        while (read(fds[0], &record, sizeof record) == static_cast<ssize_t>(sizeof record)) records.push_back(record);
        close(fds[0]);

        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own (status " << status << ") after " << records.size() << " reports";

        // What the next start of the game finds, after its recovery of a spin cut short.
        reloadFromDisk();
        owedAtKill += SlotSpinLedger::isOwed() ? 1 : 0;
        SlotSpinLedger::settle();
        const Snapshot found = readSnapshot();
        EXPECT_EQ(SlotSpinLedger::settle(), SlotSpinLedger::kNothingOwed) << "a prize was owed twice";

        if (records.empty() || records.back().phase == kDone) {
            const Snapshot before = records.empty() ? checked : records.back().state;
            EXPECT_TRUE(sameBesidesDayChanges(found, before, records.empty()))
                << "run " << runs << ": found " << describe(found) << "\nexpected " << describe(before);
        } else {
            const Record& begun = records.back();
            bool whole = sameBesidesDayChanges(found, begun.state, false);
            if (!whole && begun.action == kSpin) {
                for (int winning = -1; winning < SlotPrize::kSymbols && !whole; ++winning)
                    whole = found == applied(begun, winning);
            } else if (!whole) {
                whole = found == applied(begun);
            }
            midPayout += found == begun.state ? 0 : 1;
            EXPECT_TRUE(whole) << "run " << runs << ", action " << begun.action << " cut short: found " << describe(found)
                               << "\nbefore it " << describe(begun.state);
        }
        checked = found;
        ++runs;
    }
    std::cout << runs << " kills, " << midPayout << " between a payout's start and its report, " << owedAtKill
              << " with a spin's prize owed\n";
}

}  // namespace
