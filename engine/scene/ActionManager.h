#pragma once
// Runs the actions of nodes: steps them each frame, pauses them with their node, removes finished ones.
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// An action added during frame N first steps on frame N + 1. Actions of one node step in the order
// they were started; nodes in the order they got their first action. Removing actions or the node
// from inside an action (RemoveSelf, a CallFunc) is safe: the node and the action are retained while
// the action steps.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // See Scheduler::beginFrame.
    void beginFrame();
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    Element& elementFor(Node* target, bool paused);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    unsigned long frame_ = 0;
    bool frameBegun_ = false;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
