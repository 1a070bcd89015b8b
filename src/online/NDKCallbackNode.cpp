/*
 * Builds a registry entry, moving the by-value strings and selector into place.
 */
#include "src/online/NDKCallbackNode.h"

#include <utility>

NDKCallbackNode::NDKCallbackNode(std::string group, std::string name, NDKSelector selector, eng::Node* target)
    : group_(std::move(group)), name_(std::move(name)), selector_(std::move(selector)), target_(target) {}
