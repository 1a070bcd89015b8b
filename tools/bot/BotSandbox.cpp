#include "tools/bot/BotSandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "src/progress/DailyEvents.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// In memory where the machine offers it: what a bot game saves is thrown away, so it need not
// wait for a disk (the store makes a game's first save durable).
fs::path makeFolder(fs::path base) {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    if (base.empty()) base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path(ec);
    std::string pattern = (base / "hm-bot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        eng::logError("bot: no temporary folder for the games");
        return {};
    }
    return pattern;
}

}  // namespace

BotSandbox::BotSandbox() : BotSandbox(readFile(eng::UserDefault::getInstance().getFilePath()), {}) {}

BotSandbox::BotSandbox(std::optional<std::string> start, const fs::path& inside)
    : start_(std::move(start)), folder_(makeFolder(inside)) {}

BotSandbox::~BotSandbox() {
    if (moved_) {
        // The process goes on with the folder and store it had before.
        eng::FileUtils::getInstance().setWritablePath(writableBefore_);
        eng::UserDefault::getInstance().setFilePath(storeBefore_);
    }
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Inside this one, so that removing this folder removes what a process that died left behind.
std::unique_ptr<BotSandbox> BotSandbox::another() const {
    return std::unique_ptr<BotSandbox>(new BotSandbox(start_, folder_));
}

void BotSandbox::restore() {
    if (folder_.empty()) return;
    eng::UserDefault& store = eng::UserDefault::getInstance();
    const fs::path file = folder_ / eng::UserDefault::kFileName;
    if (!moved_) {
        writableBefore_ = eng::FileUtils::getInstance().getWritablePath();
        storeBefore_ = store.getFilePath();
        eng::FileUtils::getInstance().setWritablePath(folder_.string() + "/");
        moved_ = true;
    }
    std::error_code ignored;
    fs::remove(fs::path(file.string() + ".bak"), ignored);
    if (start_) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << *start_;
        if (!out) eng::logError("bot: the saved state could not be written to %s", file.string().c_str());
    } else {
        fs::remove(file, ignored);
    }
    store.setFilePath(file.string());
    // The lives and today's missions are read from the store when the game starts.
    DailyEvents::getInstance() = DailyEvents();
}
