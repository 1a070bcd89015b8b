#pragma once
// Delivers touches and keys to listeners in priority order during the input stage of a frame.
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/EventTouch.h"

namespace eng {

class Node;
class Touch;

// Order: fixed priorities below 0 (lowest first), then scene-graph listeners front-most first (the
// node drawn last is asked first), then fixed priorities of 0 and above. A scene-graph listener
// is skipped while its node is not running, is paused, or it or an ancestor is invisible.
// Listeners may be added and removed (and their nodes removed) from inside callbacks: removals take
// effect at once, additions from the next event on.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener; the node does not (the node's cleanup removes it).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    // While disabled (during scene transitions) every event is dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Delivers one phase of one touch; `root` is the tree whose drawing order ranks scene-graph
    // listeners (the running scene).
    void dispatchTouch(EventTouch::Phase phase, Touch* touch, Node* root);
    void dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed, Node* root);

    size_t listenerCount() const;

private:
    void addListener(EventListener* listener);
    // Listeners of one type in delivery order.
    std::vector<RefPtr<EventListener>> orderedListeners(int type, Node* root, bool skipInvisible);
    // Gives each node of `ranks` found in the tree its place in drawing order (0 drawn first).
    void rankListenerNodes(Node* node, std::unordered_map<const Node*, size_t>& ranks, size_t& next,
                           bool skipInvisible);
    void flushPending();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;
    // Per touch id, the listeners that claimed it, in the order they did.
    std::unordered_map<int, std::vector<RefPtr<EventListener>>> claims_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
