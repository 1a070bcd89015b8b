#pragma once
// Friends' progress as the game server answers it: {"data": [{"friendid": "...",
// "levelcomplete": "12"}, ...]}. Entries without a usable id or level are left out; a reply that
// is not such an object gives no entries (logged).
#include <string>
#include <string_view>
#include <vector>

struct FriendLevel {
    std::string id;
    int levelComplete = 0;
};

class FriendLevels {
public:
    static std::vector<FriendLevel> parse(std::string_view reply);
};
