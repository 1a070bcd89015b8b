#pragma once
// The reader of the game server's friends' scores of one level ("score/friends"): the entries in
// the server's order, each with its friend's id, name and score.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FriendScore {
    std::string id;
    std::string name;
    int score = 0;
};

namespace FriendScores {

// The entries of a reply; nullopt (logged) when it is not a JSON object with a "data" array.
// Entries that are not objects are skipped; a member of another type reads as "" or 0.
std::optional<std::vector<FriendScore>> parse(std::string_view reply);

}  // namespace FriendScores
