/*
 * Builds the title, message, data and recipient values of outgoing app requests, and reads members
 * of a map without assuming its shape: a missing key or a value of another type gives an empty
 * result.
 */
#include "src/online/SocialRequests.h"

#include "Config.h"

namespace SocialRequests {

eng::ValueMap invite(bool withReward) {
    const std::string tail = withReward ? " with me and get 500 coin" : " with me!";
    return {{"title", "You're Invited"},
            {"message", std::string("CLICK HERE to play ") + Config::APP_NAME + tail},
            {"data", "invite"},
            {"to", ""}};
}

eng::ValueMap giftLiveTo(const eng::ValueVector& recipients) {
    return {{"title", "Send Live"}, {"message", "Gift you +1 HP"}, {"data", "giftLive"}, {"to", eng::Value(recipients)}};
}

eng::ValueMap giftLive() {
    return {{"title", "Send Live"}, {"message", "Gift you more HP"}, {"data", "giftLive"}, {"to", "1"}};
}

eng::ValueMap askLive() {
    return {{"title", "Ask Live"}, {"message", "Help me get more live!"}, {"data", "askLive"}, {"to", "1"}};
}

const eng::ValueMap& mapOf(const eng::ValueMap& map, const char* key) {
    // Static because a reference is returned: a plain local would be gone before the caller read
    // it. When the key is found, the reference points into the map passed in and must not outlive
    // it.
    static const eng::ValueMap empty;
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == eng::Value::Type::MAP ? it->second.asValueMap() : empty;
}

const eng::ValueVector& vectorOf(const eng::ValueMap& map, const char* key) {
    static const eng::ValueVector empty;
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == eng::Value::Type::VECTOR ? it->second.asValueVector() : empty;
}

std::string stringOf(const eng::ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) return "";
    switch (it->second.getType()) {
    // Numbers are converted to text, so an id that arrives as a number is still read.
    case eng::Value::Type::STRING:
    case eng::Value::Type::INTEGER:
    case eng::Value::Type::DOUBLE: return it->second.asString();
    default: return "";
    }
}

// Returns a copy, so the list stays valid after the reply is gone.
eng::ValueVector recipientsOf(const eng::ValueMap& reply) { return vectorOf(reply, "listRequest"); }

}  // namespace SocialRequests
