// Touch order, swallowing and claiming; key presses; listeners and nodes
// removed from inside their own handlers.
#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;
using Trace = std::vector<std::string>;

namespace {

// These tests register listeners with the director's dispatcher, send synthetic taps, drags and
// back keys, and compare the order in which handlers ran. makePad builds the usual subject, a node
// with a listener that logs its phases into the fixture's trace. The return value of onTouchBegan
// claims a touch, which brings the later phases, and a swallowing claimer also keeps it from
// listeners further down. Later tests change nodes and listeners from inside running handlers,
// where the dispatcher must cope with its own list changing.
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// A 100 x 100 node at the origin whose listener notes every phase.
struct Pad {
    Node* node = nullptr;
    EventListenerTouchOneByOne* listener = nullptr;
};

// The pointers in the returned Pad own nothing: the parent keeps the node. The handlers capture by
// value, so name, flags and p stay usable after this function returns, and p is copied only once
// its node and listener are set. The trace is captured as a pointer and has to outlive the pad.
Pad makePad(Node* parent, int z, const std::string& name, Trace* trace, bool claims, bool swallows) {
    Pad p;
    p.node = Node::create();
    p.node->setContentSize(Size(100, 100));
    parent->addChild(p.node, z);
    p.listener = EventListenerTouchOneByOne::create();
    p.listener->setSwallowTouches(swallows);
    p.listener->onTouchBegan = [=](Touch*, Event* e) {
        trace->push_back(name + ".began");
        EXPECT_EQ(e->getCurrentTarget(), p.node);
        return claims;
    };
    p.listener->onTouchMoved = [=](Touch*, Event*) { trace->push_back(name + ".moved"); };
    p.listener->onTouchEnded = [=](Touch*, Event*) { trace->push_back(name + ".ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(p.listener, p.node);
    return p;
}

}  // namespace

TEST_F(CoreTest, TouchOrderAndSwallowing) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows, midClaims, midSwallows;
        Trace expected;
    };
    // Only claimers see the end of a touch. In the third case top claims without swallowing, so
    // mid is still asked; mid swallows, so low is not, and both claimers get the end in the order
    // they were asked.
    const std::vector<Case> cases = {
        {"nobody claims: asked from the top down",
         false,
         false,
         false,
         false,
         {"top.began", "mid.began", "low.began"}},
        {"top swallows", true, true, false, false, {"top.began", "top.ended"}},
        {"top claims without swallowing",
         true,
         false,
         true,
         true,
         {"top.began", "mid.began", "top.ended", "mid.ended"}},
        {"middle swallows", false, false, true, true, {"top.began", "mid.began", "mid.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Node* root = Node::create();
        scene->addChild(root);
        // Arrival order differs from draw order on purpose.
        makePad(root, 5, "top", &trace, c.topClaims, c.topSwallows);
        makePad(root, -3, "low", &trace, false, false);
        makePad(root, 0, "mid", &trace, c.midClaims, c.midSwallows);
        Headless::tap(Vec2(50, 50));
        EXPECT_EQ(trace, c.expected);
        // Removing the root has to drop the listeners of its children too, or they would answer in
        // the next case.
        root->removeFromParent();
        EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    }
}

TEST_F(CoreTest, NestedDrawOrderDecidesWhoIsOnTop) {
    trace.clear();
    Node* back = addNode(0);
    Node* front = addNode(1);
    makePad(front, -1, "frontChildBelow", &trace, false, false);  // drawn before front, after back
    makePad(back, 10, "backChild", &trace, false, false);
    makePad(scene, 0, "sceneLevel", &trace, false, false);  // arrives after back and front at z 0
    Headless::tap(Vec2(10, 10));
    // Touch order is draw order reversed. The scene draws back with its child, then sceneLevel,
    // then front's subtree. The child's z of 10 ranks it only among back's own children, so it
    // still ends up below the other two.
    EXPECT_EQ(trace, (Trace{"frontChildBelow.began", "sceneLevel.began", "backChild.began"}));
}

TEST_F(CoreTest, FixedPrioritiesSurroundTheSceneGraph) {
    trace.clear();
    makePad(scene, 0, "graph", &trace, false, false);
    // The priorities are registered out of order on purpose. Negative ones run before the scene
    // graph and positive ones after it, lower numbers first; every handler declines, so all of
    // them get asked.
    for (int prio : {5, -5, -1}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, prio](Touch*, Event*) {
            trace.push_back("fixed" + std::to_string(prio));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, prio);
    }
    Headless::tap(Vec2(1, 1));
    EXPECT_EQ(trace, (Trace{"fixed-5", "fixed-1", "graph.began", "fixed5"}));
}

TEST_F(CoreTest, HiddenOrDetachedNodesAreSkipped) {
    trace.clear();
    Node* holder = addNode();
    // All three pads to be skipped would claim and swallow, and all lie above the shown one. If
    // any were asked, it would appear in the trace and the shown pad would not.
    Pad hiddenSelf = makePad(scene, 3, "hiddenSelf", &trace, true, true);
    hiddenSelf.node->setVisible(false);
    makePad(holder, 2, "hiddenParent", &trace, true, true);
    holder->setVisible(false);
    Pad detached = makePad(scene, 1, "detached", &trace, true, true);
    detached.node->retain();
    detached.node->removeFromParentAndCleanup(false);  // keeps its listener, not running
    makePad(scene, 0, "shown", &trace, false, false);
    Headless::tap(Vec2(1, 1));
    EXPECT_EQ(trace, (Trace{"shown.began"}));
    detached.node->release();
}

TEST_F(CoreTest, ClaimerGetsMovesAndEndEvenWhenHiddenMeanwhile) {
    trace.clear();
    Pad low = makePad(scene, 0, "low", &trace, true, false);
    Pad top = makePad(scene, 1, "top", &trace, true, true);
    Headless::drag(Vec2(10, 10), Vec2(60, 10), 2);
    EXPECT_EQ(trace, (Trace{"top.began", "top.moved", "top.moved", "top.ended"}));
    trace.clear();
    // Replaces the logging handler with one that hides its own node on the first move. The second
    // move and the end must still arrive, because the claim was settled when the touch began. The
    // start location keeps the first point while the touch moves.
    top.listener->onTouchMoved = [&](Touch* t, Event*) {
        trace.push_back("top.moved");
        top.node->setVisible(false);
        EXPECT_EQ(t->getStartLocation(), Vec2(10, 10));
    };
    Headless::drag(Vec2(10, 10), Vec2(60, 10), 2);
    EXPECT_EQ(trace, (Trace{"top.began", "top.moved", "top.moved", "top.ended"}));
    trace.clear();
    Headless::tap(Vec2(10, 10));  // hidden now: the lower pad gets the next touch
    EXPECT_EQ(trace, (Trace{"low.began", "low.ended"}));
    (void)low;
}

TEST_F(CoreTest, NodeRemovesItselfInItsOwnTouchHandlers) {
    for (bool inBegan : {true, false}) {
        SCOPED_TRACE(inBegan ? "in began" : "in ended");
        trace.clear();
        // This pad would claim the touch if it got through. Its absence from the first trace shows
        // that the removed node's claim still swallows.
        Pad below = makePad(scene, 0, "below", &trace, true, true);
        auto* n = coretest::TraceNode::create(&trace, "n");
        n->setContentSize(Size(100, 100));
        scene->addChild(n, 1);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // n is captured as a bare pointer, so touching it after the removal works only while the
        // dispatcher keeps the node alive for the duration of the call.
        l->onTouchBegan = [n, inBegan](Touch*, Event*) {
            if (inBegan) {
                n->removeFromParent();
                n->setTag(1);  // still alive inside the handler
            }
            return true;
        };
        l->onTouchEnded = [this, n](Touch*, Event*) {
            trace.push_back("n.ended");
            n->removeFromParent();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        Headless::step();  // n's autorelease is drained: only the scene holds it
        trace.clear();
        Headless::tap(Vec2(10, 10));
        // Removal in the began handler destroys n before the touch ends, so n.ended is missing.
        // Removal in the ended handler logs that phase first.
        if (inBegan)
            EXPECT_EQ(trace, (Trace{"n.exitStart", "n.exit", "n.dtor"}));
        else
            EXPECT_EQ(trace, (Trace{"n.ended", "n.exitStart", "n.exit", "n.dtor"}));
        trace.clear();
        Headless::tap(Vec2(10, 10));
        EXPECT_EQ(trace, (Trace{"below.began", "below.ended"}));
        below.node->removeFromParent();
    }
}

TEST_F(CoreTest, ListenersAddedOrRemovedDuringDispatch) {
    trace.clear();
    Pad low = makePad(scene, 0, "low", &trace, false, false);
    Pad top = makePad(scene, 1, "top", &trace, false, false);
    EventListenerTouchOneByOne* added = nullptr;
    top.listener->onTouchBegan = [&](Touch*, Event*) {
        trace.push_back("top.began");
        // low lies beneath top and has not been asked yet in this touch. Removing it now must
        // already keep it from being called.
        dispatcher()->removeEventListener(low.listener);
        added = EventListenerTouchOneByOne::create();
        added->onTouchBegan = [&](Touch*, Event*) {
            trace.push_back("added.began");
            return false;
        };
        // A listener added during dispatch waits for the next touch, so added.began is missing
        // from the first trace.
        dispatcher()->addEventListenerWithSceneGraphPriority(added, scene);
        // The closure being run may be destroyed by this assignment, so nothing captured is read
        // after it.
        top.listener->onTouchBegan = nullptr;  // replacing the running handler itself
        return false;
    };
    Headless::tap(Vec2(5, 5));
    EXPECT_EQ(trace, (Trace{"top.began"}));
    trace.clear();
    Headless::tap(Vec2(5, 5));
    // low is gone and top no longer has a began handler, which leaves the added listener as the
    // only one to answer.
    EXPECT_EQ(trace, (Trace{"added.began"}));
}

TEST_F(CoreTest, BackKeyReachesKeyboardListeners) {
    std::vector<KeyCode> pressed, released;
    Node* n = addNode();
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event*) { pressed.push_back(c); };
    k->onKeyReleased = [&](KeyCode c, Event*) { released.push_back(c); };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    Headless::keyBack();
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::KEY_BACK}));
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::KEY_BACK}));
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 8);
    n->removeFromParent();  // cleanup drops the listener
    // Sent again after the removal: the count of one press shows that the listener is no longer
    // called.
    Headless::keyBack();
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}
