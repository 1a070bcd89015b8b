/*
 * Checks which listeners a queued touch or key reaches, in what order, and what a listener's
 * answer does to the ones behind it. The fixture hangs a named listener on a node, sends touches
 * phase by phase with a frame for each, and gathers the callbacks in one log. Tests compare that
 * log as a whole, so an extra, lost or misplaced call fails them. A listener is first asked with
 * Began, and its true or false decides whether it gets the later phases of that touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"

namespace {

using namespace eng;
using Phase = EventTouch::Phase;
using scenetest::SceneTest;

// Fixture whose listeners all write to one log. The listeners hold a pointer to the fixture, while
// name and claims are copied into the callbacks because those run long after listen has returned.
class EventTest : public SceneTest {
protected:
    // A node at z with a listener that logs "<name> <phase>" and claims the touch when `claims`.
    EventListenerTouchOneByOne* listen(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        // The later phases log as well, so a listener that refused the touch or was never asked
        // would show up if it received them by mistake.
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // A touch at a design point, delivered through the view like a host's.
    void touch(Phase phase, Vec2 design = Vec2(360, 640)) {
        // The queue takes window pixels, so the design point is converted first and turned back on
        // delivery. The default point is the centre of the 720 x 1280 design. The id is always 0,
        // so successive phases belong to one touch.
        director()->queueTouch(phase, 0, director()->getView()->designToWindow(design));
        frames(1);
    }
    void tap() {
        touch(Phase::Began);
        touch(Phase::Moved);
        touch(Phase::Ended);
    }
    std::vector<std::string> log;
};

TEST_F(EventTest, FrontMostListenerIsAskedFirstAndASwallowingClaimHidesTheTouch) {
    listen(scene, "back", 0, true, true);
    Node* layer = Node::create();
    scene->addChild(layer, 1);
    // This node's own z is 0, the same as that of "back". It comes first because its parent layer
    // has z 1, so order follows the whole tree and not just a node's own z.
    listen(layer, "front", 0, true, true);
    listen(scene, "behind", -1, true, false);
    // The front listener claims and swallows, so the other two never see Began and therefore get
    // no later phase either.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

TEST_F(EventTest, AParentIsInFrontOfItsNegativeZChildrenAndBehindTheOthers) {
    Node* parent = Node::create();
    scene->addChild(parent);
    auto* own = EventListenerTouchOneByOne::create();
    // All three listeners refuse the touch, so it travels through the whole chain and the log
    // shows the full order.
    own->onTouchBegan = [this](Touch*, Event*) { return log.push_back("parent began"), false; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(own, parent);
    listen(parent, "under", -1, false, false);
    listen(parent, "over", 0, false, false);
    // Listeners are asked in the reverse of drawing order: children with z 0 or more are in front
    // of their parent, those with negative z behind it.
    touch(Phase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"over began", "parent began", "under began"}));
}

TEST_F(EventTest, NonSwallowingAndRefusingListenersPassTheTouchOn) {
    listen(scene, "a", 0, true, true);
    listen(scene, "b", 1, false, true);   // refuses: passes it on even though it swallows
    listen(scene, "c", 2, true, false);   // claims without swallowing
    // Began goes c, b, a by falling z. Only c and a claimed the touch, so only they get Moved and
    // Ended, still from front to back.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"c began", "b began", "a began", "c moved", "a moved", "c ended",
                                             "a ended"}));
}

TEST_F(EventTest, DisabledPausedAndHiddenListenersAreSkipped) {
    listen(scene, "under", 0, true, true);
    // The skipped listeners would all claim and swallow and are in front of "under", so if just
    // one of them were asked, the expected log would be cut off.
    listen(scene, "disabled", 1, true, true)->setEnabled(false);
    EventListenerTouchOneByOne* paused = listen(scene, "paused", 2, true, true);
    // Pausing the node is enough to silence its listener. The name used for the lookup was set by
    // listen.
    scene->getChildByName("paused")->pause();
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent, 3);
    // This node is itself visible. It is skipped because of its hidden parent, so visibility has
    // to be checked up the tree.
    listen(hiddenParent, "hidden", 0, true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"under began", "under moved", "under ended"}));
    // A paused listener is passed over but stays registered.
    EXPECT_TRUE(paused->isRegistered());
}

TEST_F(EventTest, FixedPrioritiesGoAroundTheSceneGraph) {
    listen(scene, "graph", 0, false, false);
    // These listeners have no node and are ordered by number alone, lowest first. Negative
    // priorities come before the scene graph and positive ones after it.
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    // Added out of order on purpose of the check: the log has to follow the priorities, not the
    // order of registration.
    fixed("after", 10);
    fixed("first", -10);
    fixed("second", -1);
    touch(Phase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "graph began", "after"}));
}

TEST_F(EventTest, RemovingTheNodeFromItsOwnTouchCallbackIsSafe) {
    struct Probe : Node {
        bool* freed;
        ~Probe() override { *freed = true; }
    };
    bool freed = false;
    auto* probe = createAutoreleased<Probe>();
    probe->freed = &freed;
    scene->addChild(probe, 5);
    listen(scene, "under", 0, true, true);
    auto* listener = EventListenerTouchOneByOne::create();
    // While the probe is there it takes the touch away from "under", so the first tap leaves
    // nothing in the log.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [probe](Touch*, Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), probe);
        return true;
    };
    listener->onTouchEnded = [probe](Touch*, Event*) {
        // This drops the scene's hold on the probe in the middle of its own callback, so the
        // dispatcher has to keep the node and its listener alive until the callback is done.
        probe->removeFromParent();
        probe->setTag(3);  // still alive until the callback returns
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
    // Lets the frame's end drop the autorelease reference, which leaves the scene as the probe's
    // only owner. Without this frame the removal might not be what frees it.
    frames(1);
    tap();
    EXPECT_TRUE(freed);
    // Only the listener of "under" is left, since the probe's own went with its node.
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 1u);
    tap();  // the listener left with its node
    EXPECT_EQ(log, (std::vector<std::string>{"under began", "under moved", "under ended"}));
}

TEST_F(EventTest, TouchLocationsAreInDesignUnitsWithYUp) {
    Vec2 began, moved, previous, start;
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        began = t->getLocation();
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        moved = t->getLocation();
        previous = t->getPreviousLocation();
        start = t->getStartLocation();
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Window pixel (0, 0) is the top-left of the 720 x 960 window: design (0, 1120) of 720 x 1280.
    director()->queueTouch(Phase::Began, 0, Vec2(0, 0));
    // Both phases are delivered in the same frame, in the order they were queued. Window y runs
    // down and design y runs up from the visible origin at 160, so window y 960 becomes 160 + (960
    // - 960) = 160. The start and previous points both remain at the Began position.
    director()->queueTouch(Phase::Moved, 0, Vec2(100, 960));
    frames(1);
    EXPECT_EQ(began, Vec2(0, 1120));
    EXPECT_EQ(moved, Vec2(100, 160));
    EXPECT_EQ(previous, Vec2(0, 1120));
    EXPECT_EQ(start, Vec2(0, 1120));
    // A touch that never began is ignored.
    director()->queueTouch(Phase::Ended, 7, Vec2(1, 1));
    frames(1);
    // Touch 0 was never ended and still counts. The stray id 7 must not have been added.
    EXPECT_EQ(director()->activeTouchCount(), 1u);
}

TEST_F(EventTest, KeyReleaseReachesKeyboardLayers) {
    struct BackLayer : Layer {
        std::vector<EventKeyboard::KeyCode>* keys;
        void onKeyReleased(EventKeyboard::KeyCode key, Event*) override { keys->push_back(key); }
    };
    std::vector<EventKeyboard::KeyCode> keys;
    auto* layer = createAutoreleased<BackLayer>();
    layer->keys = &keys;
    // The layer takes keys before it is in a scene, so enabling has to work ahead of addChild.
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    auto* plain = EventListenerKeyboard::create();
    int pressed = 0;
    // No release callback is set here, so the release queued below has to pass this listener
    // without harm and leave the count at 1.
    plain->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { ++pressed; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(plain, 1);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, true);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(1);
    EXPECT_EQ(keys, (std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK}));
    EXPECT_EQ(pressed, 1);
    // The layer was enabled through setKeypadEnabled and is turned off through setKeyboardEnabled,
    // so both have to act on the same switch.
    layer->setKeyboardEnabled(false);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(1);
    EXPECT_EQ(keys.size(), 1u);
    // Removed with cleanup and added again: the layer can take keys again.
    layer->setKeyboardEnabled(true);
    // Held here because removeFromParent gives up the parent's reference. It can be released once
    // the scene owns the layer again.
    layer->retain();
    layer->removeFromParent();
    // Removal has to clear the flag too, so that it doesn't claim the layer is listening when it
    // is added back.
    EXPECT_FALSE(layer->isKeyboardEnabled());
    scene->addChild(layer);
    layer->release();
    layer->setKeyboardEnabled(true);
    // A different key from before, so the last entry can only come from the layer being enabled
    // again.
    director()->queueKey(EventKeyboard::KeyCode::KEY_MENU, false);
    frames(1);
    EXPECT_EQ(keys.back(), EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(EventKeyboard::keyFromName("back"), EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_STREQ(EventKeyboard::keyName(EventKeyboard::KeyCode::KEY_F12), "f12");
}

}  // namespace
