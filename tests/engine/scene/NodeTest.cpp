/*
 * Exercises the scene graph's node tree: child order and lookup, coordinate conversion, cascaded
 * opacity and colour, reference counting, drawing and enter/exit callbacks. Nodes come from create
 * functions that leave them in the autorelease pool, so a node outlives the frame just when a
 * parent, a retain or a captured reference holds it. Tests step time with frames() from the shared
 * fixture, which also lets the pool drain. Two helper node types make hidden events visible, one
 * by counting live instances and the other by writing to a log, and both do so through static
 * state that a test must set up before using them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace eng {
// The render layer's class is opaque to the scene graph; the tests only need an object to pass.
class Renderer {};
}  // namespace eng

namespace {

using eng::Node;
using eng::Vec2;
using scenetest::SceneTest;

// A node whose constructor and destructor keep a static count, so a test can tell the moment an
// instance is destroyed without touching its memory. The count is shared by all tests here, so
// each test that reads it sets it to zero first.
struct Counted : Node {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static Counted* create() { return eng::createAutoreleased<Counted>(); }
};
int Counted::alive = 0;

// Reads the names in the order getChildren() returns them, which lets one comparison check both
// membership and order.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

// Children sort by z, and equal z keeps the order of arrival: a(2), b(-1), c(2), d(0) becomes b,
// d, a, c. The type of the third addChild argument decides whether it is stored as a name or as a
// tag.
TEST_F(SceneTest, ChildrenAreOrderedByZThenArrivalAndFoundByNameAndTag) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 2, "a");
    parent->addChild(Node::create(), -1, "b");
    parent->addChild(Node::create(), 2, "c");
    parent->addChild(Node::create(), 0, "d");
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // Reordering to an equal z puts the node last among its equals.
    parent->getChildByName("a")->setLocalZOrder(2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Going from z -1 to 5 carries b from the front of the list past both children at z 2.
    parent->reorderChild(parent->getChildByName("b"), 5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "c", "a", "b"}));

    Node* tagged = Node::create();
    parent->addChild(tagged, 1, 77);
    EXPECT_EQ(parent->getChildByTag(77), tagged);
    EXPECT_EQ(parent->getChildByTag(78), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    Counted* typed = Counted::create();
    parent->addChild(typed, 0, "typed");
    EXPECT_EQ(parent->getChildByName<Counted*>("typed"), typed);
    EXPECT_EQ(parent->getChildByName<Counted*>("a"), nullptr);  // a plain node, not a Counted
    parent->removeChild(typed);
    parent->removeChildByTag(77);
    EXPECT_EQ(parent->getChildByTag(77), nullptr);
    // By now the typed and tagged nodes are gone, so removing c leaves d at 0, a at 2 and b at 5.
    parent->removeChildByName("c");
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "b"}));
}

// One row of the conversion table: the node's own settings, a point in its local space and the
// world point it must land on. The parent is the same for every row.
struct TransformCase {
    const char* what;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

// The order is subtract the anchor, scale, rotate, add the position, then apply the parent. For
// the scale row, (100, 50) less the anchor (50, 25) is (50, 25), scaled to (100, 75) and moved to
// (150, 115); the parent doubles that and adds (10, 20), giving (310, 250).
TEST_F(SceneTest, NodeToWorldConversionsFollowAnchorScaleAndClockwiseRotation) {
    // Content 100 x 50 inside a parent at (10, 20) scaled by 2.
    const TransformCase cases[] = {
        {"anchor at the corner", {0, 0}, {0, 0}, 1, 1, 0, {0, 0}, {10, 20}},
        {"centre anchor puts the centre on the position", {50, 40}, {0.5f, 0.5f}, 1, 1, 0, {50, 25}, {110, 100}},
        {"scale around the anchor", {50, 40}, {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {310, 250}},
        // Clockwise on screen with y up: the local +x axis points down after 90 degrees.
        {"rotation of 90 is clockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {10, 0}},
        {"rotation about the anchor", {50, 40}, {0.5f, 0.5f}, 1, 1, 180, {100, 50}, {10, 50}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(10, 20);
        parent->setScale(2);
        Node* node = Node::create();
        node->setContentSize(eng::Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node);
        const Vec2 world = node->convertToWorldSpace(c.local);
        // Rotation goes through floating-point sine and cosine, so the results are compared with a
        // tolerance.
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        // Converting back must undo the whole chain, which catches an inverse that disagrees with
        // the forward transform.
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

// The AR conversions measure from the anchor, not from the bottom-left corner. With the anchor on
// (200, 300), the world point (210, 300) is therefore (10, 0).
TEST_F(SceneTest, AnchorRelativeConversionsAndIgnoredAnchor) {
    Node* node = Node::create();
    node->setContentSize(eng::Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    EXPECT_EQ(node->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(200, 300));
    EXPECT_EQ(node->convertToNodeSpaceAR(Vec2(210, 300)), Vec2(10, 0));

    // Layers and scenes: the position places the bottom-left corner, scaling still uses the anchor.
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(node->convertToWorldSpace(Vec2(0, 0)), Vec2(200, 300));
    node->setScale(2);
    // The anchor point (50, 25) is the fixed point of the scaling, so it stays at (200 + 50, 300 +
    // 25). Scaling about the corner would have put it at (300, 350).
    EXPECT_EQ(node->convertToWorldSpace(Vec2(50, 25)), Vec2(250, 325));
}

// The box is in the parent's space and encloses the content after scale and rotation. Unrotated,
// its corner is (100 - 50, 100 - 25); a turn of 90 degrees swaps width and height around the same
// centre, which moves the corner to (75, 50).
TEST_F(SceneTest, BoundingBoxCoversTheTransformedContent) {
    Node* node = Node::create();
    node->setContentSize(eng::Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    eng::Rect box = node->getBoundingBox();
    EXPECT_EQ(box, eng::Rect(50, 75, 100, 50));
    node->setRotation(90);
    box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 75, 1e-3);
    EXPECT_NEAR(box.origin.y, 50, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    node->setScale(2, 0.5f);
    node->setRotation(0);
    // Scales of 2 and 0.5 give 200 x 25 around (100, 100), so the corner is (100 - 100, 100 -
    // 12.5).
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(0, 87.5f, 200, 25));
}

// A node's cascade flag governs what it passes to its children, not what it takes from its own
// parent. Displayed values are products over 255: 128 * 128 / 255 is 64 after rounding down.
TEST_F(SceneTest, CascadingOpacityAndColourMultiplyDownTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // Cascading changes the displayed value alone; the opacity set on the node itself stays as it
    // was.
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(eng::Color3B(255, 0, 128));
    child->setColor(eng::Color3B(128, 255, 255));
    // Each channel multiplies separately: red 255 * 128 / 255, green 0 * 255 / 255, blue 128 * 255
    // / 255.
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(128, 0, 128));
}

// Three nodes start out in the pool, and the drain takes away the pool's reference to each. The
// first has no other holder and dies, while the retained one and the one with a parent are left
// with a single reference.
TEST_F(SceneTest, UnretainedCreatedNodeIsFreedAtTheEndOfTheFrameRetainedOneIsNot) {
    Counted::alive = 0;
    Counted::create();
    Counted* kept = Counted::create();
    kept->retain();
    Counted* child = Counted::create();
    scene->addChild(child);
    EXPECT_EQ(Counted::alive, 3);
    frames(1);
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(child->getReferenceCount(), 1u);  // held by its parent only
    // Both nodes are down to their last reference, so these two calls destroy them at once; the
    // count is checked with no further frame in between.
    kept->release();
    scene->removeChild(child);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(SceneTest, UserObjectIsRetainedAndReleased) {
    Counted::alive = 0;
    Node* node = Node::create();
    // Without this the pool clear below would free the node along with its pool reference.
    node->retain();
    Counted* object = Counted::create();
    node->setUserObject(object);
    // Drops the pool's reference to the object, so its survival shows that the node holds one of
    // its own.
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(node->getUserObject(), object);
    // User data is a plain pointer, here to a local variable, so the node can only hand it back
    // and must not free it.
    int data = 5;
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
    // This is the node's last reference; destroying it has to release the user object too.
    node->release();
    EXPECT_EQ(Counted::alive, 0);
}

// A node that logs its enter, exit and draw calls by name. The log pointer is static and must
// point to a live vector before any instance receives one of these calls.
struct Recorder : Node {
    static std::vector<std::string>* log;
    static Recorder* create(const std::string& name) {
        Recorder* r = eng::createAutoreleased<Recorder>();
        r->setName(name);
        return r;
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // entry precedes those of its subtree.
        log->push_back("enter " + getName());
        Node::onEnter();
        // Runs after the base class has finished entering this node, so a hook may change the tree
        // while its ancestors are still in the middle of entering.
        if (onEnterHook) onEnterHook(this);
    }
    void onExit() override {
        log->push_back("exit " + getName());
        Node::onExit();
    }
    void draw(eng::Renderer&, const eng::AffineTransform&) override { log->push_back("draw " + getName()); }
    std::function<void(Recorder*)> onEnterHook;
};
std::vector<std::string>* Recorder::log = nullptr;

// A node draws itself between its negative-z children and the rest. The hidden node is passed over
// together with its child, although that child is itself visible.
TEST_F(SceneTest, VisitDrawsNegativeZChildrenFirstAndSkipsHiddenSubtrees) {
    std::vector<std::string> log;
    Recorder::log = &log;
    Recorder* root = Recorder::create("root");
    root->addChild(Recorder::create("front"), 1);
    root->addChild(Recorder::create("back"), -1);
    Recorder* hidden = Recorder::create("hidden");
    hidden->addChild(Recorder::create("under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    eng::Renderer renderer;
    // The root is visited directly and is not added to the scene, so the log holds draw entries
    // and no enter entries.
    root->visit(renderer, eng::AffineTransform::IDENTITY, true);
    EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
}

// Entering goes parent, child, rogue. The rogue's hook then detaches the parent while that parent
// is still going through its children, and the exits run over the whole subtree before addChild
// returns.
TEST_F(SceneTest, EnterAndExitReachTheSubtreeAndRemovingFromOnEnterIsSafe) {
    std::vector<std::string> log;
    Recorder::log = &log;
    Recorder* parent = Recorder::create("parent");
    Recorder* child = Recorder::create("child");
    parent->addChild(child);
    // A node that removes its parent from the tree while entering.
    Recorder* rogue = Recorder::create("rogue");
    rogue->onEnterHook = [](Recorder* self) { self->getParent()->removeFromParent(); };
    parent->addChild(rogue);
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "enter rogue", "exit parent",
                                             "exit child", "exit rogue"}));
    // The parent is out of the tree but still in the pool until the frame ends, so these pointers
    // remain valid here.
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    frames(1);  // everything freed at the drain without touching freed memory (ASan)
}

}  // namespace

#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"

namespace {

// Callbacks that hold the last reference to their own node: freeing the callback frees the node,
// whose destructor calls back into the scheduler, action manager and dispatcher while they clean up.
TEST_F(SceneTest, CallbacksHoldingTheirOwnNodeAreFreedSafely) {
    // Selects which engine object stores the callback; the steps around it are the same for all
    // three.
    enum Holder { ByTimer, ByAction, ByListener };
    for (Holder holder : {ByTimer, ByAction, ByListener}) {
        SCOPED_TRACE(holder);
        Counted::alive = 0;
        {
            Counted* node = Counted::create();
            // Each lambda copies this pointer and so takes its own reference. The local one goes
            // at the end of the block, leaving the pool and the stored callback as holders.
            eng::RefPtr<Node> self(node);
            if (holder == ByTimer) node->schedule([self](float) {}, "hold");
            // An instant action would be done after one step and let its callback go; the endless
            // repeat keeps it stored until it is removed.
            if (holder == ByAction)
                node->runAction(eng::RepeatForever::create(eng::CallFunc::create([self] {})));
            if (holder == ByListener) {
                auto* listener = eng::EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [self](eng::Touch*, eng::Event*) { return false; };
                director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
            }
        }
        frames(1);  // the pool lets go; only the callback keeps the node
        // Guards the check that follows: had the node died already, a final count of zero would
        // prove nothing about the cleanup.
        ASSERT_EQ(Counted::alive, 1);
        // Whichever container is emptied has to destroy the callback and, through it, the node
        // during the call itself, since no frame runs before the count is read.
        if (holder == ByTimer) director()->getScheduler()->unscheduleAll();
        if (holder == ByAction) director()->getActionManager()->removeAllActions();
        if (holder == ByListener) director()->getEventDispatcher()->removeAllEventListeners();
        EXPECT_EQ(Counted::alive, 0);
    }
}

}  // namespace
