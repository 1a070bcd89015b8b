// Fuzzes the readers of the JSON lists the settings store keeps (the daily missions, the friend
// ids): any stored text gives a list or nothing, never a crash; what is read stays within its
// bounds, and writing it back and reading again gives the same list.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/FuzzInput.h"
#include "src/progress/DailyMissionList.h"
#include "src/progress/FriendIdList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    if (const auto kinds = DailyMissionList::fromJson(text)) {
        if (kinds->size() > static_cast<size_t>(DailyMissionList::kMaxStored)) std::abort();
        if (DailyMissionList::fromJson(DailyMissionList::toJson(*kinds)) != kinds) std::abort();
    }
    if (const auto ids = FriendIdList::fromJson(text)) {
        std::map<std::string, bool> set;
        for (const std::string& id : *ids) set[id] = true;
        const auto again = FriendIdList::fromJson(FriendIdList::toJson(set));
        if (!again || again->size() != set.size()) std::abort();
    }
    return 0;
}
