// Director: scene switching, frame order, design resolution, clock; node
// life cycle and ownership.
#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;
using coretest::TraceNode;
using coretest::TraceScene;
using Trace = std::vector<std::string>;

// These tests drive the engine one frame at a time and compare what it did with an exact
// expectation. Most run in the CoreTest fixture, where a scene is already running; traced nodes
// and scenes append their life-cycle calls to the fixture's trace, which a test clears before the
// part it checks. The two CoreDirector tests need their own frame size or clock, so they set up
// and tear down the headless run themselves. Scene replacement waits for the next step, while
// changes to the node tree show at once.
TEST_F(CoreTest, SceneReplacementOrder) {
    trace.clear();
    Director* d = Director::getInstance();
    auto* a = TraceScene::create(&trace, "A");
    a->addChild(TraceNode::create(&trace, "a1"));
    d->replaceScene(a);
    EXPECT_TRUE(trace.empty());  // nothing happens before the next frame
    Headless::step();
    // Children come first on entering because the traced classes note the event after the base
    // call, which visits the children. On exit they note before the base call, so the parent comes
    // first.
    EXPECT_EQ(trace, (Trace{"a1.enter", "A.enter", "a1.didFinish", "A.didFinish"}));

    trace.clear();
    d->replaceScene(TraceScene::create(&trace, "B"));
    EXPECT_TRUE(trace.empty());
    Headless::step();
    // The old scene leaves completely before B enters, but it is destroyed only after B has
    // finished entering.
    EXPECT_EQ(trace, (Trace{"A.exitStart", "a1.exitStart", "A.exit", "a1.exit", "B.enter", "B.didFinish",
                            "A.dtor", "a1.dtor"}));
    EXPECT_EQ(d->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(CoreTest, LastReplacementBeforeAFrameWins) {
    trace.clear();
    Director* d = Director::getInstance();
    d->replaceScene(TraceScene::create(&trace, "X"));
    d->replaceScene(TraceScene::create(&trace, "Y"));
    Headless::step();
    // X is dropped before it was ever shown, so it gets no enter or exit calls, just its
    // destructor, after Y has entered.
    EXPECT_EQ(trace, (Trace{"Y.enter", "Y.didFinish", "X.dtor"}));
}

TEST_F(CoreTest, ReplacedSceneFreesEverything) {
    // The count already includes the fixture's scene. That scene is swapped for one empty scene by
    // the end, so an equal count means that s and all it owned were freed.
    const long before = Ref::liveObjectCount();
    {
        Scene* s = Scene::create();
        for (int i = 0; i < 5; ++i) {
            Node* n = Node::create();
            s->addChild(n, i, i);
            n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
            n->schedule([](float) {}, "spin", 0.5f);
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](Touch*, Event*) { return true; };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
            n->addChild(Sprite::create());
        }
        // The delay far outlasts the test, so the sequence is still waiting when the scene goes
        // and RemoveSelf does not run. Replacing the scene has to release an unfinished action.
        s->runAction(Sequence::create(DelayTime::create(10), RemoveSelf::create()));
        Director::getInstance()->replaceScene(s);
    }
    // Five frames of 1/60 s are about 0.083 s, short of the 0.5 s timers. Timers, actions and
    // listeners are therefore all still pending when the scene is replaced.
    Headless::step(5);
    EXPECT_GT(Ref::liveObjectCount(), before);
    Director::getInstance()->replaceScene(Scene::create());
    Headless::step();
    // The first scene of the fixture and s are gone; one new scene lives.
    EXPECT_EQ(Ref::liveObjectCount(), before);
    // Cleanup has to reach three separate registries. Checking each one by itself shows which kind
    // of entry stayed behind.
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalRunningActions(), 0u);
}

TEST_F(CoreTest, EndReleasesTheSceneAndStopsTheLoop) {
    trace.clear();
    Director* d = Director::getInstance();
    d->replaceScene(TraceScene::create(&trace, "S"));
    Headless::step();
    // Clearing here drops the enter events, so the trace below holds the shutdown alone: exit
    // first, then destruction, with no successor scene.
    trace.clear();
    d->end();
    Headless::step();
    EXPECT_EQ(trace, (Trace{"S.exitStart", "S.exit", "S.dtor"}));
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
}

TEST(CoreDirector, VisibleSizeWithFixedWidth) {
    struct Case {
        float fw, fh, dw, dh;
        Size visible;
        float scale;
    };
    // The scale is frame width over design width, and the visible height is frame height over that
    // scale. For 720 x 1280 with design width 480, the scale is 1.5 and the height 1280 / 1.5 =
    // 853.333. The design height has no influence: 960 x 1280 shows 640 although the design asks
    // for 480.
    const std::vector<Case> cases = {
        {480, 720, 480, 480, Size(480, 720), 1},
        {960, 1280, 480, 480, Size(480, 640), 2},
        {720, 1280, 480, 800, Size(480, 853.333f), 1.5f},
    };
    for (const Case& c : cases) {
        Headless::Options o;
        o.frameWidth = c.fw;
        o.frameHeight = c.fh;
        o.designWidth = c.dw;
        o.designHeight = c.dh;
        // Setting up again without a teardown in between starts the next case's run, so the
        // director is fetched anew afterwards.
        Headless::setUp(o);
        Director* d = Director::getInstance();
        EXPECT_FLOAT_EQ(d->getVisibleSize().width, c.visible.width);
        // The expected 853.333 is a rounded literal, too far from the exact quotient for the
        // tighter float comparison.
        EXPECT_NEAR(d->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(d->getContentScale(), c.scale);
        EXPECT_EQ(Scene::create()->getContentSize(), d->getVisibleSize());
    }
    Headless::tearDown();
}

TEST(CoreDirector, FixedClockMovesOnlyWithFrames) {
    Headless::Options o;
    o.clockStart = 86400.0 * 365;  // 1971-01-01 00:00:00 UTC
    Headless::setUp(o);
    Clock* c = Clock::getInstance();
    EXPECT_EQ(c->nowSeconds(), 86400L * 365);
    // Two seconds are 120 frames of 1/60 s, and the sum may be off by a rounding error, hence the
    // tolerance below.
    Headless::stepSeconds(2.0f);
    EXPECT_NEAR(c->now(), 86400.0 * 365 + 2.0, 1e-4);
    std::tm tm = c->localTime();
    // tm_year counts from 1900, so 71 is 1971.
    EXPECT_EQ(tm.tm_year, 71);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(tm.tm_sec, 2);
    Headless::tearDown();
}

TEST_F(CoreTest, ChildAddedToRunningParentEntersAndRemovalCleansUp) {
    trace.clear();
    Node* parent = addNode();
    auto* child = TraceNode::create(&trace, "c");
    child->addChild(TraceNode::create(&trace, "g"));
    parent->addChild(child);
    // Adding to a running parent enters the whole subtree inside addChild, without waiting for a
    // frame.
    EXPECT_EQ(trace, (Trace{"g.enter", "c.enter", "g.didFinish", "c.didFinish"}));
    child->runAction(MoveBy::create(1, Vec2(1, 1)));
    child->schedule([](float) {}, "k", 0.5f);

    trace.clear();
    // The extra reference keeps the child alive after the removal, so that its running state,
    // actions and timers can still be asked for.
    child->retain();
    parent->removeChild(child, true);
    EXPECT_EQ(trace, (Trace{"c.exitStart", "g.exitStart", "c.exit", "g.exit"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("k"));
    child->release();
    // No frame has run since c and g were created, so their autorelease is still pending. This
    // step drains it, and g is destroyed last, after its parent.
    Headless::step();
    EXPECT_EQ(trace.back(), "g.dtor");
}

namespace {
// On exit, notes whether a sibling with the given tag can still be found.
struct SiblingPeek : Node {
    std::vector<bool>* found = nullptr;
    int lookFor = 0;
    // The lookup has to come before the base call and be made from inside the exit, while the
    // parent link should still stand. A missing parent counts as not found.
    void onExit() override {
        found->push_back(getParent() && getParent()->getChildByTag(lookFor) != nullptr);
        Node::onExit();
    }
};
}  // namespace

TEST_F(CoreTest, RemoveAllChildrenExitsEachWithSiblingsStillFindable) {
    Node* p = addNode();
    std::vector<bool> found;
    for (int i = 0; i < 3; ++i) {
        auto* c = new SiblingPeek();
        c->autorelease();
        c->found = &found;
        // The first child looks for the last, the middle one for itself and the last for the
        // first. If children were detached one by one as they exit, the last to go would miss its
        // sibling, whichever end the removal started from.
        c->lookFor = 2 - i;
        p->addChild(c, 0, i);
        c->schedule([](float) {}, "k", 1);
        c->runAction(RepeatForever::create(RotateBy::create(1, 5)));
    }
    p->removeAllChildren();
    EXPECT_EQ(found, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalRunningActions(), 0u);
}

TEST_F(CoreTest, TagsAndZOrder) {
    Node* p = addNode();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1, 5);
    p->addChild(b, -1, 5);
    p->addChild(c, 1, 6);
    p->addChild(d, 0);
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, a, c}));  // z, then arrival
    EXPECT_EQ(p->getChildByTag(5), b);                              // first in draw order
    a->setLocalZOrder(-1);                                          // a re-arrives after b
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, a, d, c}));
    // Both a and b carry tag 5. One call removes just the first match in draw order, b, and the
    // next lookup finds a.
    p->removeChildByTag(5);
    EXPECT_EQ(p->getChildByTag(5), a);
    p->removeChildByTag(42);  // unknown tag: nothing
    EXPECT_EQ(p->getChildrenCount(), 3u);
    p->addChild(a);  // already has a parent: refused
    EXPECT_EQ(p->getChildrenCount(), 3u);
}

TEST_F(CoreTest, TransformsAndConversions) {
    struct Case {
        const char* name;
        Vec2 pos, anchor;
        Size size;
        float sx, sy, rot;
        bool ignoreAnchor;
        Vec2 local, world;
    };
    // A local point maps to position + rotation(scale * (local - anchor * size)). In the scaled
    // case the anchor lies at (26, 26), so (52, 52) is 26 away on both axes; scaled by 2 and 0.5
    // that gives 52 and 13, hence (152, 113). With the anchor ignored, the position is the lower
    // left corner itself.
    const std::vector<Case> cases = {
        {"anchor centre", Vec2(100, 100), Vec2(0.5f, 0.5f), Size(52, 52), 1, 1, 0, false, Vec2(0, 0),
         Vec2(74, 74)},
        {"scaled", Vec2(100, 100), Vec2(0.5f, 0.5f), Size(52, 52), 2, 0.5f, 0, false, Vec2(52, 52),
         Vec2(152, 113)},
        {"rotated 90 clockwise", Vec2(0, 0), Vec2(0, 0), Size(10, 10), 1, 1, 90, false, Vec2(10, 0),
         Vec2(0, -10)},
        {"ignored anchor", Vec2(20, 30), Vec2(0.5f, 0.5f), Size(100, 100), 1, 1, 0, true, Vec2(0, 0),
         Vec2(20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = addNode();
        parent->setPosition(5, 7);
        Node* n = Node::create();
        parent->addChild(n);
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Vec2 w = n->convertToWorldSpace(c.local);
        // The table is relative to the parent, whose position (5, 7) is added here to show that
        // the ancestors' transforms are applied too.
        EXPECT_NEAR(w.x, c.world.x + 5, 1e-3);
        EXPECT_NEAR(w.y, c.world.y + 7, 1e-3);
        Vec2 back = n->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
        parent->removeFromParent();
    }
}

TEST_F(CoreTest, BoundingBoxAndZeroScale) {
    Node* n = addNode();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setRotation(90);
    Rect bb = n->getBoundingBox();
    // A quarter turn about the centre swaps the sides: 40 x 20 becomes 20 x 40 around (100, 100),
    // so x runs from 90 to 110 and y from 80 to 120.
    EXPECT_NEAR(bb.getMinX(), 90, 1e-3);
    EXPECT_NEAR(bb.getMaxX(), 110, 1e-3);
    EXPECT_NEAR(bb.getMinY(), 80, 1e-3);
    EXPECT_NEAR(bb.getMaxY(), 120, 1e-3);
    // A node scaled to nothing contains no point, and the result stays finite.
    n->setScale(0);
    // A zero scale has no inverse, so a plain division would give infinity or NaN here.
    Vec2 p = n->convertToNodeSpace(Vec2(100, 100));
    EXPECT_FALSE(Rect(0, 0, 40, 20).containsPoint(p));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CoreTest, OpacityCascadesWhenEnabled) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // The displayed value is the product of both opacities over 255: 128 * 128 / 255 = 64.25,
    // stored as 64. The child's own opacity stays 128 throughout, as the last check confirms after
    // the fade.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->runAction(FadeOut::create(0.1f));
    // Six frames of 1/60 s cover the 0.1 s fade exactly.
    Headless::step(6);
    EXPECT_EQ(parent->getOpacity(), 0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128);
}

namespace {
// Keeps a copy of the triangle vertices and ignores quads and clipping. Vertices pile up over
// frames until the test clears them.
struct TriangleRecorder : Renderer {
    std::vector<Vertex> vertices;
    void drawQuad(Texture2D*, const Quad&, BlendMode) override {}
    void drawTriangles(const Vertex* v, int count, BlendMode) override {
        vertices.insert(vertices.end(), v, v + count);
    }
    void beginStencil(float) override {}
    void beginClippedContent(bool) override {}
    void endClip() override {}
};
}  // namespace

TEST_F(CoreTest, ColourLayerDrawsTwoTrianglesOnlyWhenVisible) {
    auto* dim = LayerColor::create(Color4B(0, 0, 0, 150), 100, 50);
    dim->setPosition(10, 20);
    scene->addChild(dim);
    TriangleRecorder r;
    Director::getInstance()->setRenderer(&r);
    Headless::step();
    // Two triangles of three vertices each. The assertion ends the test on a mismatch, since the
    // bounds below mean nothing without the vertices.
    ASSERT_EQ(r.vertices.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : r.vertices) {
        EXPECT_EQ(v.a, 150);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY), Rect(10, 20, 100, 50));
    r.vertices.clear();
    // Hiding the scene, not the layer, shows that an invisible ancestor suppresses drawing as
    // well.
    scene->setVisible(false);
    Headless::step();
    EXPECT_TRUE(r.vertices.empty());
    Director::getInstance()->setRenderer(nullptr);
}
