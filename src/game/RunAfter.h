#pragma once
// A call made `seconds` after now, as an action on `node`, so it dies with the node (a level left
// mid-animation never calls back into a destroyed board).
#include <functional>

namespace eng {
class Node;
}

void runAfter(eng::Node* node, float seconds, std::function<void()> call);
