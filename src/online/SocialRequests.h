#pragma once
// The parameters of the app requests the social screens send through the social session: asking
// for a life, giving lives, and invitations (with or without the reward text).
#include <string>

#include "engine/base/Value.h"

namespace SocialRequests {

// "You're Invited", "CLICK HERE to play <app> with me!" (or "... with me and get 500 coin").
eng::ValueMap invite(bool withReward);
// "Send Live" to the given recipients ("to" = the vector of ids).
eng::ValueMap giftLiveTo(const eng::ValueVector& recipients);
// "Send Live" with "Gift you more HP" to "1" (the application lets the player pick).
eng::ValueMap giftLive();
// "Ask Live", "Help me get more live!" to "1".
eng::ValueMap askLive();

// The recipients of a send-request reply ("listRequest"), or an empty list.
eng::ValueVector recipientsOf(const eng::ValueMap& reply);
// A member of a map as a string ("" when absent or not a string-like value).
std::string stringOf(const eng::ValueMap& map, const char* key);
// A member of a map that is a map (an empty map otherwise).
const eng::ValueMap& mapOf(const eng::ValueMap& map, const char* key);
// A member of a map that is a vector (an empty vector otherwise).
const eng::ValueVector& vectorOf(const eng::ValueMap& map, const char* key);

}  // namespace SocialRequests
