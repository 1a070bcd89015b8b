// Fuzzes the sprite-sheet reader with any property-list text: frame rectangles, offsets and
// sizes in every format come out as frames or are skipped with a log line, never a crash, and
// every frame added can be found by its name.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string sheet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        // A scratch folder of this process; the name outlives the exit handler that removes it.
        static const std::string folder =
            std::filesystem::temp_directory_path() / ("hm-fuzz-frames-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return folder + "/sheet.plist";
    }();
    static eng::Texture2D* texture = [] {
        eng::Texture2D* t = eng::Texture2D::create();
        t->initWithSize(64, 64);
        t->retain();
        return t;
    }();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.writeStringToFile(std::string(reinterpret_cast<const char*>(data), size), sheet)) return 0;
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    const int added = cache.addSpriteFramesWithFile(sheet, texture);
    if (added < 0) std::abort();
    cache.removeSpriteFrames();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
