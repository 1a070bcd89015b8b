/*
 * Registers input listeners and delivers touches and keys to them in priority order. A dispatch
 * walks a retained list built by orderedListeners() and tests each listener again just before its
 * call, because an earlier callback may have removed, disabled or paused it. While dispatching_ is
 * above zero, new listeners go to pending_ and removed ones only lose registered_; flushPending()
 * settles the lists when the outermost dispatch ends. claims_ records by touch id which listeners
 * accepted a touch, and only those receive its later phases.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace eng {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node);
    if (!listener || !node) return;
    if (listener->registered_) {
        logError("EventDispatcher: listener added twice; ignored (clone it to use it again)");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // On a node that is not running the listener starts paused and receives nothing until
    // resumeEventListenersForTarget() clears the flag.
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    assert(listener);
    if (!listener) return;
    if (listener->registered_) {
        logError("EventDispatcher: listener added twice; ignored (clone it to use it again)");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener->checkAvailable()) logWarning("EventDispatcher: listener added without callbacks");
    listener->registered_ = true;
    // Registration order breaks ties between equal fixed priorities and between listeners on the
    // same node.
    listener->order_ = nextOrder_++;
    // Added during a dispatch: joins after it, so it does not see the event being delivered.
    (dispatching_ ? pending_ : listeners_).emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Clearing the flag is enough to silence the listener even in the middle of a dispatch, since
    // deliverable() tests it before each call. A second removal returns at the check above.
    listener->registered_ = false;
    if (dispatching_) return;  // erased when the dispatch is over
    flushPending();
}

namespace {

// Applies f to the node first and then, when recursive, to its whole subtree.
template <typename F>
void forTarget(Node* node, bool recursive, const F& f) {
    f(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) forTarget(child, true, f);
}

}  // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forTarget(node, recursive, [this](Node* target) {
        // Collected first, because outside a dispatch removeEventListener() flushes, which
        // rearranges the lists being walked.
        std::vector<EventListener*> doomed;
        for (auto* list : {&listeners_, &pending_})
            for (const auto& l : *list)
                if (l->registered_ && l->node_ == target) doomed.push_back(l.get());
        for (EventListener* l : doomed) removeEventListener(l);
    });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forTarget(node, recursive, [this](Node* target) {
        for (auto* list : {&listeners_, &pending_})
            for (const auto& l : *list)
                if (l->node_ == target) l->paused_ = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forTarget(node, recursive, [this](Node* target) {
        for (auto* list : {&listeners_, &pending_})
            for (const auto& l : *list)
                if (l->node_ == target) l->paused_ = false;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &pending_})
        for (const auto& l : *list) l->registered_ = false;
    if (!dispatching_) flushPending();
}

// Includes listeners still waiting in pending_ and leaves out removed ones that have not been
// erased yet.
size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto* list : {&listeners_, &pending_})
        for (const auto& l : *list)
            if (l->registered_) ++n;
    return n;
}

// Numbers the listeners' nodes in drawing order: children with negative z, the node itself, then
// the other children. It relies on the children being sorted by z, as the first loop stops at the
// first one that is not negative. For a parent with children at z -1 and z 0, all with listeners,
// the ranks are 0 for the z -1 child, 1 for the parent and 2 for the z 0 child.
void EventDispatcher::rankListenerNodes(Node* node, std::unordered_map<const Node*, size_t>& ranks, size_t& next,
                                        bool skipInvisible) {
    // Returning here leaves the whole subtree unranked, so listeners below an invisible node are
    // passed over as well.
    if (skipInvisible && !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankListenerNodes(children[i], ranks, next, skipInvisible);
    // Only nodes with listeners are in the map: the walk ranks them without a map of the whole tree.
    auto it = ranks.find(node);
    if (it != ranks.end()) it->second = next++;
    for (; i < children.size(); ++i) rankListenerNodes(children[i], ranks, next, skipInvisible);
}

// Builds the calling order for one event: negative fixed priorities, then listeners on nodes from
// front to back, then fixed priorities from zero up. With priorities -2, -1, 0 and 5, the first
// two come before the nodes' listeners and the last two after them. The references in the result
// keep the listeners alive while callbacks remove them.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int type, Node* root, bool skipInvisible) {
    std::vector<EventListener*> before, graph, after;
    for (const auto& l : listeners_) {
        if (static_cast<int>(l->getType()) != type || !l->registered_ || !l->isEnabled() || l->paused_) continue;
        if (!l->node_) (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
        else if (l->node_->isRunning()) graph.push_back(l.get());
    }
    auto byPriority = [](const EventListener* x, const EventListener* y) {
        return x->fixedPriority_ != y->fixedPriority_ ? x->fixedPriority_ < y->fixedPriority_ : x->order_ < y->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<RefPtr<EventListener>> result;
    result.reserve(before.size() + graph.size() + after.size());
    for (EventListener* l : before) result.emplace_back(l);
    // Without a root the listeners on nodes are left out, while those with a fixed priority still
    // get the event.
    if (!graph.empty() && root) {
        // Marks nodes the walk did not reach, because they are outside the root's tree or below an
        // invisible node; their listeners are dropped.
        constexpr size_t kUnranked = static_cast<size_t>(-1);
        std::unordered_map<const Node*, size_t> ranks;
        // emplace() ignores a node that is already present, so several listeners on one node share
        // a rank.
        for (EventListener* l : graph) ranks.emplace(l->node_, kUnranked);
        size_t next = 0;
        rankListenerNodes(root, ranks, next, skipInvisible);
        std::vector<std::pair<size_t, EventListener*>> ranked;
        for (EventListener* l : graph) {
            const size_t rank = ranks[l->node_];
            if (rank != kUnranked) ranked.emplace_back(rank, l);
        }
        // Front-most (drawn last) first; on one node, the earlier listener first.
        std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
            return x.first != y.first ? x.first > y.first : x.second->order_ < y.second->order_;
        });
        for (const auto& entry : ranked) result.emplace_back(entry.second);
    }
    for (EventListener* l : after) result.emplace_back(l);
    return result;
}

namespace {

bool deliverable(const EventListener& l) { return l.isRegistered() && l.isEnabled() && !l.isPaused(); }

}  // namespace

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, Touch* touch, Node* root) {
    if (!enabled_ || !touch) return;
    // Keeps the touch alive even if a callback drops the last other reference to it.
    RefPtr<Touch> holdTouch(touch);
    ++dispatching_;
    EventTouch event(phase, touch);
    const int id = touch->getId();
    if (phase == EventTouch::Phase::Began) {
        // A new touch with this id must not inherit listeners that claimed an earlier one.
        claims_.erase(id);
        for (const auto& ref : orderedListeners(static_cast<int>(EventListener::Type::TouchOneByOne), root, true)) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
            if (!deliverable(*l) || !l->onTouchBegan) continue;
            // A callback may remove its own node, which has to outlive the call because the event
            // points at it.
            RefPtr<Node> holdNode(l->node_);
            event.setCurrentTarget(l->node_);
            if (l->onTouchBegan(touch, &event)) {
                // A listener that removed itself in the callback gets no claim, but it can still
                // swallow the touch below.
                if (l->isRegistered()) {
                    l->claim(id);
                    claims_[id].emplace_back(l);
                }
                // Swallowing takes an accepted touch: a listener that returned false does not
                // block those after it, unless it stopped the event.
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
    } else {
        // Only the listeners that claimed the touch, in the order they claimed it.
        std::vector<RefPtr<EventListener>> claimers;
        auto found = claims_.find(id);
        // Copied, because callbacks may change claims_, for instance through a nested dispatch or
        // flush.
        if (found != claims_.end()) claimers = found->second;
        const bool last = phase != EventTouch::Phase::Moved;
        if (last) claims_.erase(id);
        for (const auto& ref : claimers) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
            // Done before the delivery test, so a paused or disabled listener does not keep its
            // claim on a touch that is over.
            if (last) l->unclaim(id);
            if (!deliverable(*l)) continue;
            RefPtr<Node> holdNode(l->node_);
            event.setCurrentTarget(l->node_);
            const auto& callback = phase == EventTouch::Phase::Moved   ? l->onTouchMoved
                                   : phase == EventTouch::Phase::Ended ? l->onTouchEnded
                                                                       : l->onTouchCancelled;
            if (callback) callback(touch, &event);
            if (event.isStopped()) break;
        }
    }
    // A nested dispatch leaves the lists as they are; only the outermost one, reaching zero, may
    // rearrange them.
    if (--dispatching_ == 0) flushPending();
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed, Node* root) {
    if (!enabled_) return;
    ++dispatching_;
    EventKeyboard event(keyCode, pressed);
    // Keys reach hidden layers too (a key has no position to miss them by).
    for (const auto& ref : orderedListeners(static_cast<int>(EventListener::Type::Keyboard), root, false)) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (!deliverable(*l)) continue;
        const auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!callback) continue;
        RefPtr<Node> holdNode(l->node_);
        event.setCurrentTarget(l->node_);
        callback(keyCode, &event);
        if (event.isStopped()) break;
    }
    if (--dispatching_ == 0) flushPending();
}

void EventDispatcher::flushPending() {
    // Freeing a listener frees what its callbacks captured, possibly a node whose destructor calls
    // back in here: the lists are made consistent first and the listeners released last.
    std::vector<RefPtr<EventListener>> released;
    // The stable partition keeps the remaining listeners in order, which for claims_ is the order
    // of claiming. The removed ones end up at the tail and are moved to released.
    auto sweep = [&released](std::vector<RefPtr<EventListener>>& list) {
        auto kept = std::stable_partition(list.begin(), list.end(), [](const auto& l) { return l->registered_; });
        for (auto it = kept; it != list.end(); ++it) released.push_back(std::move(*it));
        list.erase(kept, list.end());
    };
    sweep(listeners_);
    // Swept before the merge, so a listener both added and removed during one dispatch never
    // enters listeners_.
    sweep(pending_);
    for (auto& l : pending_) listeners_.push_back(std::move(l));
    pending_.clear();
    for (auto it = claims_.begin(); it != claims_.end();) {
        // Removed listeners lose their claims too, since claims_ holds references that would keep
        // them alive. Touch ids without claimers are erased along the way.
        sweep(it->second);
        it = it->second.empty() ? claims_.erase(it) : std::next(it);
    }
    released.clear();
}

}  // namespace eng
