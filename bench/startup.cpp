// Start-up: from spawning the game's process to its first frame of the title, headless and in a
// window (the window needs an X display: DISPLAY set, e.g. under xvfb-run; else it is skipped).
// Each run is `hollowmere --frames 1` (headless with a picture asked for after the last frame, so
// none is written), timed to the process's exit: start, the start-up, the title's first frame and
// the teardown. Headless, the counter first_frame_cpu_ms is the processor time from the process's
// start to the end of its first frame, as the host logs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kGame = HM_GAME_BINARY;

// Runs the game to its exit, its output (both streams) into `output`.
bool runGame(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kGame.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The "first frame drawn after X ms" of a run's output; negative when missing.
double firstFrameMs(const std::string& output) {
    std::ifstream in(output);
    std::string line;
    const std::string mark = "first frame drawn after ";
    while (std::getline(in, line)) {
        const size_t at = line.find(mark);
        if (at != std::string::npos) return std::atof(line.c_str() + at + mark.size());
    }
    return -1;
}

void timeRuns(benchmark::State& state, const std::vector<std::string>& args, bool readFirstFrame = false) {
    // Never the player's own progress: a folder of the benchmark's own.
    static std::string writable;
    if (writable.empty() && !std::getenv("HM_WRITABLE_DIR")) {
        char folder[] = "/tmp/hm-bench-startup-XXXXXX";
        if (mkdtemp(folder)) writable = folder;
        setenv("HM_WRITABLE_DIR", writable.c_str(), 1);
    }
    const char* folder = writable.empty() ? std::getenv("HM_WRITABLE_DIR") : writable.c_str();
    const std::string output = readFirstFrame && folder ? std::string(folder) + "/startup-output.txt" : "/dev/null";
    double firstFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runGame(args, output)) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (readFirstFrame) {
            const double ms = firstFrameMs(output);
            if (ms < 0) {
                state.SkipWithError("the game logged no first frame");
                return;
            }
            firstFrame += ms;
            ++runs;
        }
    }
    if (runs > 0) state.counters["first_frame_cpu_ms"] = firstFrame / runs;
}

void BM_StartToTitleHeadless(benchmark::State& state) {
    timeRuns(state, {"--headless", "--frames", "1", "--screenshot", "2:/dev/null"}, true);
}
BENCHMARK(BM_StartToTitleHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToTitleWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    timeRuns(state, {"--frames", "1"});
}
BENCHMARK(BM_StartToTitleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
