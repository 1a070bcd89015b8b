/*
 * Exercises a persistent key-value store through its process-wide instance, with a fresh temporary
 * folder for each test. The usual path is set, flush, restart, read back: setters change memory,
 * flush or sync brings the change to the file, and restart loads that file again. Beside the main
 * file stand a ".bak" copy, used when the main file is damaged, and ".corrupt-" files that keep
 * the damaged bytes. Because the store, the file utilities, the environment and the working folder
 * outlive a single test, tests that change them put them back at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using eng::UserDefault;

namespace {

// Looks only at the direct entries of the folder and returns their full paths, in no particular
// order. The folder must exist, since directory_iterator throws otherwise.
std::vector<std::string> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so this is a prefix test
        // that does not search the rest of the string.
        if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
    }
    return out;
}

// The store is shared by all tests in the process, so SetUp points it at a path in this test's own
// folder; loading from there drops whatever the previous test left in memory.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("UserDefault.dat");
        store.setFilePath(path);
    }
    // A new process would load the file afresh; this does the same in place.
    void restart() { store.setFilePath(path); }

    hmtest::TempDir dir;
    std::string path;
    UserDefault& store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, ValuesAndDefaultsSurviveARestart) {
    EXPECT_FALSE(store.hasKey("coin"));
    EXPECT_EQ(store.getIntegerForKey("missioncomplete", 0), 0);
    EXPECT_EQ(store.getIntegerForKey("CurrentMissionPlaying", 1), 1);
    EXPECT_TRUE(store.getBoolForKey("mlksgghdfds", true));
    EXPECT_EQ(store.getStringForKey("coin", "0"), "0");

    store.setIntegerForKey("missioncomplete", 42);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would not give an int constant.
    store.setIntegerForKey("negative", -2147483647 - 1);
    store.setBoolForKey("mlksgghdfds", false);
    store.setBoolForKey("CompleteNewMission", true);
    store.setStringForKey("coin", "eJwzNDAEAAGTAMU=");
    // A newline, quotes and a final backslash would break a line-based file if they were written
    // raw, so this value checks that text comes back byte for byte.
    store.setStringForKey("8lkjfds743ncxfds", "[1, 2,\n\"x y\"]\\");
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());

    restart();
    EXPECT_EQ(store.getIntegerForKey("missioncomplete", 0), 42);
    EXPECT_EQ(store.getIntegerForKey("negative", 0), -2147483647 - 1);
    // The default passed here is the opposite of the stored value, as in the next check, so a key
    // lost on the way to disk cannot pass by accident.
    EXPECT_FALSE(store.getBoolForKey("mlksgghdfds", true));
    EXPECT_TRUE(store.getBoolForKey("CompleteNewMission", false));
    EXPECT_EQ(store.getStringForKey("coin", "0"), "eJwzNDAEAAGTAMU=");
    EXPECT_EQ(store.getStringForKey("8lkjfds743ncxfds", ""), "[1, 2,\n\"x y\"]\\");
    // An empty string is a stored value and differs from an absent key: hasKey is true and the
    // default is not used.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
    EXPECT_EQ(store.getIntegerForKey("absent", 7), 7);
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDiskAndDeletesAndClearAre) {
    store.setIntegerForKey("a", 1);
    store.setIntegerForKey("b", 2);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("a", 100);
    restart();  // the change of "a" was never flushed
    EXPECT_EQ(store.getIntegerForKey("a", 0), 1);

    store.deleteValueForKey("a");
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getIntegerForKey("b", 0), 2);

    store.clear();
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_FALSE(store.hasKey("b"));
}

// Batches nest. Closing the inner one must not write, because the outer one is still open; only
// the end of the outer scope brings both changes to the file.
TEST_F(UserDefaultTest, FlushesInsideABatchWriteOnceWhenTheOutermostBatchCloses) {
    auto& files = eng::FileUtils::getInstance();
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    // The file's bytes with a = 1 are the reference for telling whether anything was written
    // later.
    const std::string before = files.getStringFromFile(path);
    {
        UserDefault::FlushBatch outer;
        store.setIntegerForKey("a", 2);
        // A held-back flush still reports success, although the file has not changed yet.
        EXPECT_TRUE(store.flush());
        {
            UserDefault::FlushBatch inner;
            store.setIntegerForKey("b", 3);
            store.flush();
        }
        EXPECT_EQ(files.getStringFromFile(path), before);  // still held back by the outer batch
    }
    EXPECT_NE(files.getStringFromFile(path), before);
    restart();
    EXPECT_EQ(store.getIntegerForKey("a", 0), 2);
    EXPECT_EQ(store.getIntegerForKey("b", 0), 3);
}

TEST_F(UserDefaultTest, ValuesOfAnotherKindReadThroughTheirText) {
    store.setStringForKey("s", "12abc");
    store.setStringForKey("huge", "99999999999");
    store.setStringForKey("word", "abc");
    store.setIntegerForKey("i", 5);
    store.setBoolForKey("b", true);
    EXPECT_EQ(store.getIntegerForKey("s", 0), 12);
    EXPECT_EQ(store.getIntegerForKey("huge", 0), 2147483647);  // clamped, never wrapped
    // The key exists, so the default 9 does not apply; text without leading digits reads as 0,
    // while "12abc" above gives its leading 12.
    EXPECT_EQ(store.getIntegerForKey("word", 9), 0);
    EXPECT_EQ(store.getStringForKey("i", ""), "5");
    EXPECT_EQ(store.getIntegerForKey("b", 0), 1);
}

TEST_F(UserDefaultTest, MissingFileIsSimplyEmptyAndNotCreatedUntilAFlush) {
    // Capturing starts before the restart so that the load itself is covered: a missing file is a
    // normal first start and must log nothing, unlike a damaged one.
    hmtest::LogCapture log;
    restart();
    EXPECT_FALSE(store.hasKey("anything"));
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store.flush());  // nothing changed: nothing to write
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(UserDefaultTest, DefaultFileIsInTheWritableFolder) {
    eng::FileUtils::getInstance().setWritablePath(dir.file("data"));
    // An empty path selects the default file name inside the writable folder, so the folder has to
    // be set before this call.
    store.setFilePath("");
    EXPECT_EQ(store.getFilePath(), dir.file("data/") + UserDefault::kFileName);
    store.setIntegerForKey("x", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fs::exists(dir.file("data/UserDefault.dat")));
    // The file utilities are shared by the whole process, so the override is cleared before later
    // tests run.
    eng::FileUtils::getInstance().setWritablePath("");
}

// A writable folder named relative to the working folder (the option or the environment) is made
// absolute, so the store written there is the one read back by the next process.
TEST_F(UserDefaultTest, ARelativeWritableFolderKeepsTheStoreAcrossRestarts) {
    struct Case {
        const char* folder;
        bool fromEnvironment;
        const char* expected;  // under the working folder
    } cases[] = {
        {"tmp/rel", true, "tmp/rel/"},
        {"./tmp/rel2/", true, "tmp/rel2/"},
        {"tmp/x/../rel3", false, "tmp/rel3/"},
        {"rel4", false, "rel4/"},
    };
    // The working folder belongs to the whole process; it is saved here and restored below, before
    // the temporary folder object goes away.
    const fs::path before = fs::current_path();
    hmtest::TempDir work;
    fs::current_path(work.path());
    // The path is read back from the system instead of taken from work, since a temporary folder
    // may be reached through a symbolic link and the current path comes back resolved.
    const std::string cwd = fs::current_path().string() + "/";
    for (const Case& c : cases) {
        // Acts as one program start. In the environment case the explicit folder is cleared first
        // so that the variable decides; pointing the store at the empty path then loads from the
        // resulting folder.
        auto useFolder = [&] {
            if (c.fromEnvironment) {
                eng::FileUtils::getInstance().setWritablePath("");
                setenv("HM_WRITABLE_DIR", c.folder, 1);
            } else {
                eng::FileUtils::getInstance().setWritablePath(c.folder);
            }
            store.setFilePath("");  // a start: the store of the writable folder
        };
        useFolder();
        // The result is absolute, normalised and ends in a slash: "tmp/x/../rel3" becomes the
        // working folder followed by "tmp/rel3/".
        EXPECT_EQ(eng::FileUtils::getInstance().getWritablePath(), cwd + c.expected) << c.folder;
        store.setIntegerForKey("coin", 7);
        ASSERT_TRUE(store.flush()) << c.folder;
        hmtest::LogCapture log;
        // The second start resolves the same relative name again and must arrive at the file just
        // written, giving 7 and not the default 0.
        useFolder();
        EXPECT_EQ(store.getIntegerForKey("coin", 0), 7) << c.folder << ": " << log.joined();
        EXPECT_FALSE(log.contains("corrupt")) << c.folder << ": " << log.joined();
        // Without this the variable would still be set for the following cases and tests.
        unsetenv("HM_WRITABLE_DIR");
    }
    eng::FileUtils::getInstance().setWritablePath("");
    fs::current_path(before);
    store.setFilePath(path);
}

TEST_F(UserDefaultTest, CorruptOrTruncatedFileLoadsEmptyAndIsSetAside) {
    store.setIntegerForKey("missioncomplete", 12);
    store.setStringForKey("coin", "eJwzNDAEAAGTAMU=");
    ASSERT_TRUE(store.flush());
    const std::string good = eng::FileUtils::getInstance().getStringFromFile(path);
    ASSERT_FALSE(good.empty());

    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                 // truncated
        good.substr(0, good.size() - 1),                 // trailer cut
        std::string("\0\0\0\0", 4),                      // zeroed blocks
        "HMSETTINGS 1\ni missioncomplete 99\n",          // hand-edited, no trailer
    };
    int n = 0;
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(n++);
        // The prefix ends in a dot, so it spares the main file but matches both the set-aside
        // files and the ".bak" copy. A remaining copy would be loaded as a fallback and bring
        // missioncomplete back, and an old set-aside file would spoil the count of one below.
        for (const auto& f : filesStartingWith(dir.path(), "UserDefault.dat.")) fs::remove(f);
        ASSERT_TRUE(eng::FileUtils::getInstance().writeStringToFile(bytes, path));
        hmtest::LogCapture log;
        restart();
        EXPECT_FALSE(store.hasKey("missioncomplete"));
        EXPECT_TRUE(log.contains("corrupt")) << log.joined();
        // The damaged file is moved, not copied: its old path is free and its exact bytes are
        // found under the new name.
        EXPECT_FALSE(fs::exists(path));
        const auto aside = filesStartingWith(dir.path(), "UserDefault.dat.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(eng::FileUtils::getInstance().getStringFromFile(aside[0]), bytes);
        // The next flush writes a new store and leaves the damaged one alone.
        store.setIntegerForKey("fresh", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(eng::FileUtils::getInstance().getStringFromFile(aside[0]), bytes);
    }
}

TEST_F(UserDefaultTest, CorruptFileFallsBackToTheLastDurableCopy) {
    store.setIntegerForKey("missioncomplete", 30);
    // sync puts 30 into the ".bak" copy as well. The later 31 reaches only the main file, so once
    // that is overwritten with "torn" the restart can recover 30 but not 31.
    ASSERT_TRUE(store.sync());
    EXPECT_TRUE(fs::exists(path + ".bak"));
    store.setIntegerForKey("missioncomplete", 31);
    ASSERT_TRUE(store.flush());  // within the durable interval: not yet copied

    ASSERT_TRUE(eng::FileUtils::getInstance().writeStringToFile("torn", path));
    hmtest::LogCapture log;
    restart();
    EXPECT_EQ(store.getIntegerForKey("missioncomplete", 0), 30);
    EXPECT_TRUE(log.contains("corrupt"));
    EXPECT_EQ(filesStartingWith(dir.path(), "UserDefault.dat.corrupt-").size(), 1u);
    ASSERT_TRUE(store.flush());  // the recovered state is written back as the main file
    restart();
    EXPECT_EQ(store.getIntegerForKey("missioncomplete", 0), 30);
}

TEST_F(UserDefaultTest, DurableCopyFollowsSyncAndTheDurableInterval) {
    auto read = [](const std::string& p) { return eng::FileUtils::getInstance().getStringFromFile(p); };
    store.setIntegerForKey("n", 1);
    ASSERT_TRUE(store.flush());  // the first flush after loading is durable
    EXPECT_EQ(read(path + ".bak"), read(path));
    store.setIntegerForKey("n", 2);
    ASSERT_TRUE(store.flush());  // inside the interval: plain
    EXPECT_NE(read(path + ".bak"), read(path));
    ASSERT_TRUE(store.sync());  // nothing new to write, but the state becomes durable
    EXPECT_EQ(read(path + ".bak"), read(path));

    // With an interval of zero each flush is a durable one, so the copy equals the main file after
    // every round.
    store.setDurableIntervalSeconds(0);
    for (int n = 3; n < 6; ++n) {
        store.setIntegerForKey("n", n);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(read(path + ".bak"), read(path));
    }
    // The interval is a setting of the shared store and would otherwise carry over to later tests.
    store.setDurableIntervalSeconds(UserDefault::kDefaultDurableIntervalSeconds);
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheChangesForTheNextOne) {
    const std::string blocked = dir.file("blocked");
    store.setFilePath(blocked + "/UserDefault.dat");  // a folder that does not exist yet
    store.setIntegerForKey("coinSpent", 3);
    hmtest::LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("failed"));
    ASSERT_TRUE(fs::create_directory(blocked));
    // No setter runs between the two flushes, so this one can succeed in writing 3 only if the
    // failed flush left the change pending.
    EXPECT_TRUE(store.flush());
    store.setFilePath(blocked + "/UserDefault.dat");
    EXPECT_EQ(store.getIntegerForKey("coinSpent", 0), 3);
}

// Each flushed state k holds the same k under every key, so a store that mixes two states, or a
// torn file, is caught.
constexpr int kKeys = 40;

// Runs in the forked child and never returns; the parent ends it with SIGKILL. The text length
// changes with k, so that successive files differ in size: k = 503 gives three x followed by
// "503".
[[noreturn]] void flushForever(int readyFd) {
    UserDefault& s = UserDefault::getInstance();
    for (int k = 1;; ++k) {
        for (int i = 0; i < kKeys; ++i) s.setIntegerForKey("counter" + std::to_string(i), k);
        s.setStringForKey("text", std::string(static_cast<size_t>(k % 500), 'x') + std::to_string(k));
        s.setBoolForKey("odd", k % 2 == 1);
        s.flush();
        // The byte is sent once, after the first flush, so the parent never kills the child before
        // there is a complete state to find.
        if (k == 1) {
            const char ready = 1;
            (void)!write(readyFd, &ready, 1);
        }
    }
}

TEST_F(UserDefaultTest, KillDuringTightFlushLoopAlwaysLeavesACompleteStore) {
    // A fixed seed repeats the same delays on each run, though where in a flush the kill lands
    // still depends on scheduling.
    std::mt19937 rng(20261223);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            flushForever(pipeFds[1]);
        }
        // The parent must close its own write end: if the child died early, read would then return
        // 0 instead of waiting forever.
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);  // the first state is on disk
        close(pipeFds[0]);
        // A random moment inside the loop: the kill has to land while flushes run.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting for the child ensures that it can no longer touch the file when the store is
        // loaded again.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        hmtest::LogCapture log;
        restart();
        // A set-aside file would mean that the main file was found torn, even if the backup had
        // then supplied consistent values.
        EXPECT_TRUE(filesStartingWith(dir.path(), "UserDefault.dat.corrupt-").empty()) << log.joined();
        // Any k from 1 up is acceptable, since the kill may fall before or after a given flush;
        // what matters is that all other keys agree with it.
        const int k = store.getIntegerForKey("counter0", -1);
        ASSERT_GE(k, 1);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(store.getIntegerForKey("counter" + std::to_string(i), -1), k);
        EXPECT_EQ(store.getStringForKey("text", ""), std::string(static_cast<size_t>(k % 500), 'x') + std::to_string(k));
        EXPECT_EQ(store.getBoolForKey("odd", k % 2 == 0), k % 2 == 1);
    }
}

}  // namespace
