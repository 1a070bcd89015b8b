// Fuzzes the reader of the friends' scores of a level (the game server's "score/friends" reply)
// that fills the friend scores panel: no input may crash, and a reply read has only its entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "src/online/FriendScores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    if (auto entries = FriendScores::parse(text)) {
        if (entries->size() > size) std::abort();
    }
    return 0;
}
