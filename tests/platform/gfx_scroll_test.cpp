// Scroll view: drag, inertia, bounce back, taps and its clipped drawing.
#include "gfx_support.h"

using namespace eng;
using gfxtest::GfxTest;
using gfxtest::RecordingRenderer;

namespace {

// A 480 x 480 view on a 480 x 1480 container: offsets run from -1000 (top) to 0 (bottom).
class ScrollTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        content = Node::create();
        content->setContentSize(Size(480, 1480));
        view = ScrollView::create(Size(480, 480), content);
        ASSERT_NE(view, nullptr);
        view->setOnScroll([this](ScrollView*) { ++scrolls; });
        scene->addChild(view);
        Headless::step();
    }
    // A finger drag by `dy`, one move per frame, released on the frame of the last move.
    void fingerDrag(Vec2 from, float dy, int frames) {
        Headless::touchBegan(from);
        for (int i = 1; i <= frames; ++i) {
            Headless::touchMoved(from + Vec2(3.0f * float(i), dy * float(i) / float(frames)));
            Headless::step();
        }
        Headless::touchEnded(from + Vec2(3.0f * float(frames), dy));
    }
    float offsetY() const { return view->getContentOffset().y; }
    bool settled() {
        float before = offsetY();
        Headless::step();
        return offsetY() == before && !view->isDragging();
    }

    Node* content = nullptr;
    ScrollView* view = nullptr;
    int scrolls = 0;
};

}  // namespace

TEST_F(ScrollTest, DragFollowsTheFingerVerticallyThenCoastsAndSlowsDown) {
    view->setContentOffset(Vec2(0, -500));
    fingerDrag(Vec2(240, 300), -60, 6);  // finger down: content moves down
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FALSE(view->isDragging());
    const float released = offsetY();
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);  // the sideways part is ignored
    EXPECT_LT(released, -550.0f);

    // Inertia: it keeps going the same way, a little less each frame.
    Headless::step();
    const float first = released - offsetY();
    Headless::step();
    const float second = (released - first) - offsetY();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_LT(second, first);
    ASSERT_TRUE(Headless::stepUntil([&] { return settled(); }, 600));
    EXPECT_LT(offsetY(), released - 50);
    EXPECT_GT(offsetY(), -1000);
    EXPECT_GT(scrolls, 5);
}

TEST_F(ScrollTest, OverscrollComesBackInsideTheLimits) {
    struct Case {
        float start, drag;
        float end;
    };
    const Case cases[] = {
        {-900, -300, -1000},  // past the top of the container
        {-100, 300, 0},       // past its bottom
    };
    for (bool bounce : {true, false}) {
        view->setBounceable(bounce);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.start) + (bounce ? " bounce" : " clamp"));
            view->setContentOffset(Vec2(0, c.start));
            float furthest = c.start;
            Headless::touchBegan(Vec2(240, 240));
            for (int i = 1; i <= 6; ++i) {
                Headless::touchMoved(Vec2(240, 240 + c.drag * float(i) / 6));
                Headless::step();
                furthest = c.drag < 0 ? std::min(furthest, offsetY()) : std::max(furthest, offsetY());
            }
            Headless::touchEnded(Vec2(240, 240 + c.drag));
            // Bouncing lets the drag run past the limit; without it the limit holds at once.
            if (bounce)
                EXPECT_NE(furthest, c.end);
            else
                EXPECT_FLOAT_EQ(furthest, c.end);
            ASSERT_TRUE(Headless::stepUntil([&] { return settled(); }, 600));
            EXPECT_FLOAT_EQ(offsetY(), c.end);
        }
    }
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -1000));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    // The scroll view's content size is its container's; the view keeps its own size.
    view->setContentSize(Size(480, 2480));
    EXPECT_EQ(content->getContentSize(), Size(480, 2480));
    EXPECT_EQ(view->getViewSize(), Size(480, 480));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -2000));
}

TEST_F(ScrollTest, TapsAndTouchesOutsideDoNotScroll) {
    view->setContentOffset(Vec2(0, -400));
    // A tap, and a jitter below the drag threshold, leave it where it is.
    Headless::tap(Vec2(240, 240));
    Headless::step(10);
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(offsetY(), -400);
    Headless::touchBegan(Vec2(240, 240));
    Headless::touchMoved(Vec2(240, 244));
    Headless::step();
    Headless::touchEnded(Vec2(240, 244));
    Headless::step(10);
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(offsetY(), -400);

    // Above the 480-point view the touch is not the view's.
    fingerDrag(Vec2(240, 600), -100, 5);
    Headless::step(30);
    EXPECT_FLOAT_EQ(offsetY(), -400);

    // Nor when touches are off.
    view->setTouchEnabled(false);
    fingerDrag(Vec2(240, 240), -100, 5);
    Headless::step(30);
    EXPECT_FLOAT_EQ(offsetY(), -400);
}

TEST_F(ScrollTest, PastALimitTheDragLagsBehindTheFinger) {
    // Inside the limits the content follows the finger one to one; past
    // the bottom limit (offset 0) it moves less than half as far.
    view->setContentOffset(Vec2(0, -500));
    fingerDrag(Vec2(240, 240), 60, 6);
    EXPECT_NEAR(offsetY(), -440, 0.01f);
    ASSERT_TRUE(Headless::stepUntil([&] { return settled(); }, 600));
    view->setContentOffset(Vec2(0, 0));
    Headless::touchBegan(Vec2(240, 100));
    for (int i = 1; i <= 6; ++i) {
        Headless::touchMoved(Vec2(240, 100 + 20.0f * float(i)));
        Headless::step();
    }
    EXPECT_GT(offsetY(), 20);
    EXPECT_LT(offsetY(), 60);
    Headless::touchEnded(Vec2(240, 220));
    ASSERT_TRUE(Headless::stepUntil([&] { return settled(); }, 600));
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollTest, ASwallowingChildKeepsTheDragUnlessAPriorityNodeAboveGivesTheViewItFirst) {
    // A button-like child that takes every touch on it.
    Node* button = Node::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(Vec2(190, 690));  // on screen at (190..290, 190..290) with the offset below
    content->addChild(button);
    int pressed = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch* t, Event*) {
        const Vec2 p = button->convertToNodeSpace(t->getLocation());
        if (!Rect(0, 0, 100, 100).containsPoint(p)) return false;
        ++pressed;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    for (bool priority : {false, true}) {
        SCOPED_TRACE(priority ? "priority node" : "the view itself");
        Node* above = Node::create();
        scene->addChild(above, 1);
        if (priority) view->setTouchPriorityNode(above);
        view->setContentOffset(Vec2(0, -500));
        Headless::step();
        const int before = pressed;
        fingerDrag(Vec2(240, 240), -80, 6);
        Headless::step();
        EXPECT_EQ(pressed, before + 1) << "the child still hears the touch";
        if (priority)
            EXPECT_LT(offsetY(), -560);
        else
            EXPECT_FLOAT_EQ(offsetY(), -500);
        ASSERT_TRUE(Headless::stepUntil([&] { return settled(); }, 600));
    }
}

TEST_F(ScrollTest, HoldingStillBeforeReleaseStopsWithoutCoasting) {
    view->setContentOffset(Vec2(0, -500));
    Headless::touchBegan(Vec2(240, 240));
    for (int i = 1; i <= 4; ++i) {
        Headless::touchMoved(Vec2(240, 240 - 20.0f * float(i)));
        Headless::step();
    }
    Headless::step(20);  // the finger rests
    const float held = offsetY();
    Headless::touchEnded(Vec2(240, 160));
    Headless::step(30);
    EXPECT_FLOAT_EQ(offsetY(), held);
}

TEST_F(ScrollTest, AnimatedOffsetGetsThereAndDrawingIsClipped) {
    view->setContentOffset(Vec2(0, -300), true);
    Headless::step();
    EXPECT_GT(offsetY(), -300);
    EXPECT_LT(offsetY(), 0);
    Headless::stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(offsetY(), -300);

    RecordingRenderer r;
    scene->visit(&r, AffineTransform::identity(), true);
    using Kind = RecordingRenderer::Kind;
    const std::vector<Kind> expected = {Kind::BeginStencil, Kind::Triangles, Kind::BeginContent,
                                        Kind::EndClip};
    EXPECT_EQ(r.kinds(), expected);
    EXPECT_FALSE(r.calls[2].inverted);
    // The stencil is the view's rectangle.
    float maxX = 0, maxY = 0;
    for (const Vertex& v : r.calls[1].vertices) maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    EXPECT_FLOAT_EQ(maxX, 480);
    EXPECT_FLOAT_EQ(maxY, 480);
}
