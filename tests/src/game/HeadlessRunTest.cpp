// The game binary run headless as a user runs it: the player's progress stays untouched unless a
// writable folder is named, and the closing lines say plainly where the picture is.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " " + HM_BINARY_DIR "/bin/hollowmere " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.output += buffer.data();
    run.status = ::pclose(pipe);
    return run;
}

fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::path(HM_BINARY_DIR) / "test-headless-run" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace

TEST(HeadlessRun, LeavesThePlayersProgressAloneAndSaysWhereThePictureIs) {
    if (!fs::exists(HM_BINARY_DIR "/bin/hollowmere")) GTEST_FAIL() << "the game binary was not built";
    const fs::path home = freshFolder("home");
    const fs::path shot = freshFolder("shots") / "last.png";
    const GameRun run = runGame("env -u HM_WRITABLE_DIR -u XDG_DATA_HOME HOME=" + home.string(),
                            "--headless --level 1 --seed 3 --frames 30 --screenshot 30:" + shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(home / ".local/share/hollowmere")) << run.output;
    EXPECT_NE(run.output.find("progress goes to the fresh folder"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Picture of frame 30: " + shot.string() + "\n"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shot));
}

TEST(HeadlessRun, DefaultPicturePathHasNoParentSteps) {
    const fs::path writable = freshFolder("writable");
    const GameRun run = runGame("HM_WRITABLE_DIR=" + writable.string(), "--headless --level 1 --frames 5");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t at = run.output.find("Picture of frame 5: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string path = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
    // A named writable folder is used as it is: no fresh one.
    EXPECT_EQ(run.output.find("fresh folder"), std::string::npos) << run.output;
}

// --no-draw runs the game's frames without rasterizing them: the run completes, no picture is
// written (even when one is asked for), and the closing lines name none.
TEST(HeadlessRun, NoDrawRunsTheFramesAndWritesNoPicture) {
    const fs::path writable = freshFolder("nodraw");
    const fs::path shot = freshFolder("nodraw-shots") / "never.png";
    const GameRun run =
        runGame("HM_WRITABLE_DIR=" + writable.string(), "--no-draw --level 1 --seed 3 --frames 600 --screenshot 30:" + shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Headless run finished after 600 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frames 600, cpu per frame"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no screenshot is taken"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Picture of frame"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A session recorded headless replays with --replay alone to the same last frame (the board and
// the score as drawn); the recording's own first line sets the level and seed.
TEST(HeadlessRun, ARecordingReplaysToTheSameFinalBoardAndScore) {
    const fs::path folder = freshFolder("replay");
    const fs::path script = folder / "level2.txt";
    // Level 2's lesson: a chain of seven along its path (docs/game-turn.md), then the settle.
    std::ofstream(script) << "70 began 180 355\n71 moved 180 355\n72 moved 270 355\n73 moved 360 355\n"
                             "74 moved 450 355\n75 moved 540 355\n76 moved 540 445\n77 moved 540 535\n78 ended 540 535\n";
    const std::string env = "HM_WRITABLE_DIR=" + (folder / "w1").string();
    const GameRun played = runGame(env, "--headless --level 2 --seed 3 --script " + script.string() + " --record " +
                                            (folder / "session.txt").string() + " --frames 130 --screenshot 130:" +
                                            (folder / "played.png").string());
    ASSERT_EQ(played.status, 0) << played.output;
    const GameRun replayed = runGame("HM_WRITABLE_DIR=" + (folder / "w2").string(),
                                     "--headless --replay " + (folder / "session.txt").string() +
                                         " --frames 130 --screenshot 130:" + (folder / "replayed.png").string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::string a = readFile(folder / "played.png"), b = readFile(folder / "replayed.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replay's last frame differs from the recorded session's";

    // The seed comes from the recording: the same touches on another seed's board end elsewhere.
    std::string session = readFile(folder / "session.txt");
    const size_t seed = session.find("--seed 3");
    ASSERT_NE(seed, std::string::npos) << session;
    session.replace(seed, 8, "--seed 4");
    std::ofstream(folder / "other.txt") << session;
    const GameRun other = runGame("HM_WRITABLE_DIR=" + (folder / "w3").string(),
                                  "--headless --replay " + (folder / "other.txt").string() +
                                      " --frames 130 --screenshot 130:" + (folder / "other.png").string());
    ASSERT_EQ(other.status, 0) << other.output;
    EXPECT_FALSE(readFile(folder / "other.png") == a);
}

TEST(HeadlessRun, AFileThatIsNoRecordingIsRefused) {
    const fs::path folder = freshFolder("not-a-recording");
    std::ofstream(folder / "plain.txt") << "70 began 180 370\n";
    const GameRun run = runGame("HM_WRITABLE_DIR=" + folder.string(), "--headless --replay " + (folder / "plain.txt").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("is not a recording"), std::string::npos) << run.output;
}
