/*
 * Supplies defaults under which an action changes nothing and is done at once.
 */
#include "engine/scene/Action.h"

#include "engine/base/Log.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

// originalTarget_ stays set, so getOriginalTarget still answers after a stop.
void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

FiniteTimeAction* FiniteTimeAction::reverse() const {
    logWarning("Action: this action has no reverse; a copy runs instead");
    return clone();
}

}  // namespace eng
