/*
 * Actions that do all their work in a single update and ignore the progress value. Run alone, step
 * makes that one call and then marks the action done; inside a composite, update is called
 * directly and step is bypassed. The ones that act on a node do nothing when there is no target.
 */
#include "engine/scene/ActionInstant.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

// Clearing the flag lets an action that has already fired be run again.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

// The default suits actions with no opposite: the copy simply does the same thing again. Show and
// Hide override it with each other.
ActionInstant* ActionInstant::reverse() const { return clone(); }

CallFunc* CallFunc::create(const std::function<void()>& function) { return createAutoreleased<CallFunc>(function); }

bool CallFunc::initWithFunction(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::execute() {
    if (!function_) return;
    // A copy: the function may stop this action (and free it) or replace itself.
    std::function<void()> function = function_;
    // Nothing in this object is touched after the call.
    function();
}

// The reference keeps this object alive until execute returns, even if the function drops the last
// other one.
void CallFunc::update(float) {
    RefPtr<CallFunc> hold(this);
    execute();
}

CallFunc* CallFunc::clone() const { return create(function_); }

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
// Reads visibility when it fires, not when it starts, so two in a row restore the original state.
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
// Removal with cleanup stops this action during the call, so it has to be the last thing done
// here.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

}  // namespace eng
