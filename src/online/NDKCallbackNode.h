#pragma once
// One entry of the bridge's reply registry: a reply name within a group, and the callback that
// receives it on a node of the scene graph.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

// The callback of a reply: the node it is bound to and the reply's parameter value.
using NDKSelector = std::function<void(eng::Node*, const eng::Value&)>;

// Holds a reference to its target, so a reply can never reach a node that was freed meanwhile.
class NDKCallbackNode {
public:
    NDKCallbackNode(std::string group, std::string name, NDKSelector selector, eng::Node* target);

    const std::string& getGroup() const { return group_; }
    const std::string& getName() const { return name_; }
    const NDKSelector& getSelector() const { return selector_; }
    eng::Node* getTarget() const { return target_.get(); }

private:
    std::string group_;
    std::string name_;
    NDKSelector selector_;
    eng::RefPtr<eng::Node> target_;
};
