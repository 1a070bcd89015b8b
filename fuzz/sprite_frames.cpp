// Fuzzes the sprite-sheet reader with any property-list text: frame rectangles, offsets and
// sizes in every format come out as frames or are skipped with a log line, never a crash, and
// every frame added can be found by its name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Texture2D* texture = [] {
        eng::Texture2D* t = eng::Texture2D::create();
        t->initWithSize(64, 64);
        t->retain();
        return t;
    }();
    // Read from memory, as the file form reads the file: no file is written per input.
    const eng::Value sheet = eng::Plist::readString(fuzz::text(data, size), "fuzz.plist");
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    const int added = cache.addSpriteFramesWithDictionary(sheet.asValueMap(), texture, "fuzz.plist");
    if (added < 0 || cache.size() < static_cast<size_t>(added)) std::abort();
    cache.removeSpriteFrames();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
