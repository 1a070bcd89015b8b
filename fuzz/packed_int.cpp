// Fuzzes the packed-integer read: a stored value of any bytes reads as a number or as the
// caller's default, never a crash; every int packs and reads back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/platform/UserDefault.h"
#include "src/progress/PackedInt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stored(fuzz::text(data, size));
    static const bool quiet = [] {
        // The store stays in memory: nothing here is flushed.
        eng::UserDefault::getInstance().setFilePath("/nonexistent-fuzz-dir/settings.store");
        return true;
    }();
    (void)quiet;

    eng::UserDefault::getInstance().setStringForKey("coin", stored);
    const int read = PackedInt::read("coin", 7);
    const std::optional<int> unpacked = PackedInt::unpack(stored);
    if (stored != "7" && read != unpacked.value_or(7)) std::abort();

    if (size >= sizeof(int)) {
        int v;
        std::memcpy(&v, data, sizeof v);
        if (PackedInt::unpack(PackedInt::pack(v)) != v) std::abort();
    }
    return 0;
}
