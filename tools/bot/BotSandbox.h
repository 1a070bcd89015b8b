#pragma once
// The saved state a run's games start from, and a writable folder of this process's own. Before
// each game the settings store is put back to that state and the services that read it at
// start-up read it again, so a game never sees what an earlier game in the process saved (best
// scores, stars, lives, coins, daily counters).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class BotSandbox {
public:
    // Starts from the settings store's file as it is on disk now.
    BotSandbox();
    // Puts the writable folder and the store back where they were and removes the folder (a
    // forked process leaves through _exit, so only its creator does).
    ~BotSandbox();
    BotSandbox(const BotSandbox&) = delete;
    BotSandbox& operator=(const BotSandbox&) = delete;

    // A new folder (inside this one) for another process, starting from the same saved state.
    std::unique_ptr<BotSandbox> another() const;

    bool ready() const { return !folder_.empty(); }
    // Moves the writable folder here (on the first call) and puts the store back to the start.
    void restore();

private:
    BotSandbox(std::optional<std::string> start, const std::filesystem::path& inside);

    std::optional<std::string> start_;  // the store's file; none when there was no file
    std::filesystem::path folder_;
    bool moved_ = false;
    std::string writableBefore_;
    std::string storeBefore_;
};
