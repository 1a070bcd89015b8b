// Fuzzes the reader of friends' progress (the game server's "account/friendlv" reply) that places
// friends on the level map: no input may crash, and every entry read has an id.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "src/map/FriendLevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    for (const FriendLevel& entry : FriendLevels::parse(text)) {
        if (entry.id.empty()) std::abort();
    }
    return 0;
}
