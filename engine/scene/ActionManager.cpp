/*
 * Steps the actions of each node once per frame and drops those that finish or are removed.
 * elements_ owns one element per node and sets the stepping order, while index_ finds an element
 * by its node. A removal only marks entries; compact() erases them at once when no update is
 * running, otherwise when the update ends. The stamp an action gets from frame_ keeps it from
 * stepping in the frame that started it.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace eng {

// Held through unique_ptr, so the pointers in index_ and the one update() works with stay valid
// when elements_ grows.
struct ActionManager::Element {
    struct Entry {
        RefPtr<Action> action;
        // Value of frame_ when the action was added; update() skips the entry while the two are
        // equal.
        unsigned long stamp;
        bool removed = false;
    };
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool paused = false;
    bool dead = false;  // no live actions left; dropped from elements_ at the next compaction
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

// The paused argument counts only for a new element. A node that already has one keeps its current
// state, whatever the caller passes.
ActionManager::Element& ActionManager::elementFor(Node* target, bool paused) {
    if (Element* element = find(target)) return *element;
    auto element = std::make_unique<Element>();
    element->target = target;
    element->paused = paused;
    Element* raw = element.get();
    elements_.push_back(std::move(element));
    index_[target] = raw;
    return *raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target);
    if (!action || !target) return;
    Element& element = elementFor(target, paused);
    for (const auto& entry : element.actions) {
        if (entry.action.get() == action && !entry.removed) {
            logError("ActionManager: action already running on this node; ignored");
            return;
        }
    }
    // Listed before it starts, so a call back into the manager from startWithTarget() already
    // finds the action.
    element.actions.push_back({RefPtr<Action>(action), frame_});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    for (auto& entry : element->actions) {
        if (entry.action.get() == action && !entry.removed) {
            entry.removed = true;
            needsCompact_ = true;
            break;
        }
    }
    // During an update the entry must stay in place, because update() walks the list by index.
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions) entry.removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions)
        if (!entry.removed && entry.action->getTag() == tag) entry.removed = needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_)
        for (auto& entry : element->actions) entry.removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    const Element* element = find(target);
    if (!element) return nullptr;
    // With several matches the one added first wins; entries already marked as removed do not
    // count.
    for (const auto& entry : element->actions)
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const auto& e) { return !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& element : elements_)
        for (const auto& entry : element->actions) n += !entry.removed;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::beginFrame() {
    ++frame_;
    frameBegun_ = true;
}

void ActionManager::update(float dt) {
    // Director::mainLoop begins the frame before input and hooks run, so that actions they start
    // wait too. If frame_ goes from 7 to 8 there, an action added by a touch gets stamp 8, is
    // skipped by this update and first steps in frame 9. Without that earlier call the frame
    // begins here.
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    updating_ = true;
    // Elements added during the loop hold only actions of this frame: they wait for the next one.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* element = elements_[i].get();
        if (element->dead || element->paused) continue;
        RefPtr<Node> hold(element->target);
        // Index walk: actions started from inside a step are appended (and wait for the next frame).
        for (size_t j = 0; j < element->actions.size(); ++j) {
            // A step may pause its own node; the actions after it then wait until the node is
            // resumed.
            if (element->paused) break;
            if (element->actions[j].removed || element->actions[j].stamp == frame_) continue;
            // A step can append to the list and move its entries in memory, so the action is held
            // by a local reference and the entry is looked up again by index afterwards.
            RefPtr<Action> action = element->actions[j].action;
            action->step(dt);
            // An action removed during its own step is already marked, and stop() is not called
            // for it.
            if (!element->actions[j].removed && action->isDone()) {
                element->actions[j].removed = true;
                needsCompact_ = true;
                action->stop();
            }
        }
    }
    // Cleared before compacting, so removals made while actions are being freed are compacted by
    // their own call.
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    // Cleared before anything is released: a nested removal sets it again and must not have its
    // request wiped out.
    needsCompact_ = false;
    // Freeing an action can free what it captured, down to a node whose destructor calls back in
    // here: the structures are made consistent first and the actions released last.
    std::vector<RefPtr<Action>> released;
    for (auto& element : elements_) {
        auto& list = element->actions;
        for (auto& entry : list)
            if (entry.removed) released.push_back(std::move(entry.action));
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e.removed; }), list.end());
        if (list.empty() && !element->dead) {
            element->dead = true;
            // The index entry has to go before the element is freed below, or find() would return
            // a dangling pointer. A later addAction() for the node creates a new element at the
            // end of the order.
            index_.erase(element->target);
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), [](const auto& e) { return e->dead; }),
                    elements_.end());
    released.clear();
}

}  // namespace eng
