#pragma once
// What every harness does with its input before the reader under test sees it: the bytes as text,
// the game's log silenced once (a log line per bad input costs more than most parses, and would
// flood libFuzzer's output), and, for readers that write, a scratch folder of this process in
// place of the player's own folder and settings.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fuzz {

// Once per process: the log goes nowhere.
inline void quietLog() {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
}

// The input as text, with the log silenced.
inline std::string_view text(const uint8_t* data, size_t size) {
    quietLog();
    return {reinterpret_cast<const char*>(data), size};
}

// After an input that names files (tilesets, pictures, layouts): the file lookup forgets the names
// it found or missed, or its caches would grow with every input and libFuzzer would take the
// growth for a leak to scan for after each.
inline void forgetFileNames() { eng::FileUtils::getInstance().purgeCachedEntries(); }

// Once per process: a fresh folder under the system's temporary folder, removed at exit, made the
// writable folder and the settings store's home. Returns its path with a trailing '/'.
inline const std::string& scratchFolder() {
    // Never destroyed, so the exit handler can still read it.
    static const std::string* folder = [] {
        auto* path = new std::string(
            (std::filesystem::temp_directory_path() / ("hm-fuzz-" + std::to_string(::getpid()))).string() + "/");
        std::filesystem::create_directories(*path);
        eng::FileUtils::getInstance().setWritablePath(*path);
        eng::UserDefault::getInstance().setFilePath(*path + "settings.store");
        return path;
    }();
    static const bool cleaned = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return true;
    }();
    (void)cleaned;
    return *folder;
}

}  // namespace fuzz
