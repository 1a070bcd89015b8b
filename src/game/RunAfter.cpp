/*
 * Queues a callback behind a delay action on the given node; a null node drops the call, and
 * negative seconds count as zero.
 */
#include "src/game/RunAfter.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

void runAfter(eng::Node* node, float seconds, std::function<void()> call) {
    if (!node) return;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(0.0f, seconds)),
                                          eng::CallFunc::create(std::move(call))));
}
