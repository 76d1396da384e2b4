// Draw nodes, clipping nodes and progress timers.
#include "gfx_support.h"

using namespace eng;
using gfxtest::GfxTest;
using gfxtest::RecordingRenderer;
using Kind = gfxtest::RecordingRenderer::Kind;

TEST_F(GfxTest, DrawNodeFillsPolygonsAsFans) {
    DrawNode* d = DrawNode::create();
    const Vec2 pentagon[5] = {{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}};
    d->drawPolygon(pentagon, 5, Color4F(1, 0, 0, 1), 0, Color4F());
    EXPECT_EQ(d->getTriangles().size(), 3u);
    d->drawSolidRect(Vec2(0, 0), Vec2(4, 4), Color4F(0, 1, 0, 0.5f));
    EXPECT_EQ(d->getTriangles().size(), 5u);
    d->drawPolygon(pentagon, 2, Color4F(), 0, Color4F());  // too few points: ignored
    EXPECT_EQ(d->getTriangles().size(), 5u);
    d->drawDot(Vec2(50, 50), 3, Color4F());
    const std::size_t withDot = d->getTriangles().size();
    EXPECT_GT(withDot, 5u);

    d->setPosition(100, 0);
    d->setOpacity(51);  // a fifth
    RecordingRenderer r;
    d->visit(&r, AffineTransform::identity(), true);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), withDot * 3);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].a, 51);
    EXPECT_EQ(v[9].g, 255);  // the rectangle, half transparent and faded
    EXPECT_EQ(v[9].a, 26);

    d->clear();
    EXPECT_TRUE(d->getTriangles().empty());
}

// Stencil: a 50 x 50 square drawn by a draw node, with an apple sprite
// (16 x 16) as its child at (100, 100); the clipping node sits at (10, 10).
class ClipTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        ASSERT_TRUE(loadSheet());
        stencil = DrawNode::create();
        stencil->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 1, 1, 1));
        Sprite* cell = Sprite::createWithSpriteFrameName("apple.png");
        cell->setPosition(100, 100);
        stencil->addChild(cell);
        clip = ClippingNode::create(stencil);
        clip->setPosition(10, 10);
        scene->addChild(clip);
    }
    DrawNode* stencil = nullptr;
    ClippingNode* clip = nullptr;
};

TEST_F(ClipTest, PointVisibilityNormalAndInverted) {
    struct Case {
        Vec2 world;
        bool inside;
    };
    const Case cases[] = {
        {{15, 15}, true},     // in the square
        {{60, 60}, true},     // its corner (edges count)
        {{61, 30}, false},    // just right of it
        {{5, 5}, false},      // below-left of the moved square
        {{112, 112}, true},   // in the sprite (world 102..118)
        {{101, 110}, false},  // just left of the sprite
        {{300, 300}, false},
    };
    for (bool inverted : {false, true}) {
        clip->setInverted(inverted);
        for (const Case& c : cases)
            EXPECT_EQ(clip->isPointVisible(c.world), c.inside != inverted)
                << c.world.x << "," << c.world.y << (inverted ? " inverted" : "");
    }

    // A hidden stencil or none at all hides everything, or shows everything when inverted.
    clip->setInverted(false);
    stencil->setVisible(false);
    EXPECT_FALSE(clip->isPointVisible(Vec2(15, 15)));
    clip->setStencil(nullptr);
    EXPECT_FALSE(clip->isPointVisible(Vec2(15, 15)));
    clip->setInverted(true);
    EXPECT_TRUE(clip->isPointVisible(Vec2(15, 15)));
}

TEST_F(ClipTest, VisitWrapsStencilThenContentAndStencilFollowsLifeCycle) {
    EXPECT_TRUE(stencil->isRunning());
    clip->addChild(Sprite::createWithSpriteFrameName("pear.png"));
    clip->setAlphaThreshold(0.25f);
    clip->setInverted(true);

    RecordingRenderer r;
    scene->visit(&r, AffineTransform::identity(), true);
    const std::vector<Kind> expected = {Kind::BeginStencil, Kind::Triangles, Kind::Quad,
                                        Kind::BeginContent, Kind::Quad,      Kind::EndClip};
    EXPECT_EQ(r.kinds(), expected);
    EXPECT_FLOAT_EQ(r.calls[0].threshold, 0.25f);
    EXPECT_TRUE(r.calls[3].inverted);
    // The stencil is drawn with the clipping node's transform.
    EXPECT_FLOAT_EQ(r.calls[1].vertices[0].x, 10);

    // The stencil is retained, not a child, and leaves with the clipping node.
    EXPECT_EQ(clip->getChildrenCount(), 1u);
    stencil->retain();
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    Headless::step();
    EXPECT_GE(stencil->getReferenceCount(), 1u);
    stencil->release();
}

TEST_F(GfxTest, AlphaThresholdClipsByPicturePixels) {
    // 2 x 1 picture: left pixel opaque, right pixel transparent.
    std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 0};
    Texture2D* tex = Texture2D::createWithData(2, 1, px, "half");
    ASSERT_NE(tex, nullptr);
    Sprite* s = Sprite::createWithTexture(tex);
    s->setScale(10);  // 20 x 10 points around (0, 0)
    ClippingNode* clip = ClippingNode::create(s);
    scene->addChild(clip);
    EXPECT_TRUE(clip->isPointVisible(Vec2(5, 0)));  // without a threshold the rectangle counts
    clip->setAlphaThreshold(0.5f);
    EXPECT_TRUE(clip->isPointVisible(Vec2(-5, 0)));
    EXPECT_FALSE(clip->isPointVisible(Vec2(5, 0)));
}

TEST_F(GfxTest, ProgressBarVisibleRect) {
    ASSERT_TRUE(loadSheet());
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("apple.png"));  // 16 x 16
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::BAR);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect visible;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 25, Rect(0, 0, 4, 16)},        // left to right
        {{1, 0}, {1, 0}, 25, Rect(12, 0, 4, 16)},       // right to left
        {{0.5f, 0.5f}, {1, 0}, 50, Rect(4, 0, 8, 16)},  // from the middle out
        {{0, 0}, {0, 1}, 75, Rect(0, 0, 16, 12)},       // bottom to top
        {{0, 0}, {1, 1}, 50, Rect(0, 0, 8, 8)},         // both axes
        {{0, 0}, {1, 0}, 0, Rect(0, 0, 0, 16)},
        {{0, 0}, {1, 0}, 150, Rect(0, 0, 16, 16)},  // clamped to 100
        {{0, 0}, {1, 0}, -5, Rect(0, 0, 0, 16)},    // clamped to 0
    };
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect r = bar->getVisibleRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.visible.origin.x) << c.percent;
        EXPECT_FLOAT_EQ(r.origin.y, c.visible.origin.y) << c.percent;
        EXPECT_FLOAT_EQ(r.size.width, c.visible.size.width) << c.percent;
        EXPECT_FLOAT_EQ(r.size.height, c.visible.size.height) << c.percent;
    }
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(GfxTest, ProgressBarDrawsThePartWithMatchingTexture) {
    ASSERT_TRUE(loadSheet());
    struct Corner {
        float x, y, u, v;
    };
    struct Case {
        const char* frame;
        Corner bl, br, tl, tr;
    };
    const float L = 16.0f / 64, R = 26.0f / 64;
    const Case cases[] = {
        // Half of the apple from the left: u runs over half the region.
        {"apple.png", {0, 0, 0, 0.5f}, {8, 0, 0.125f, 0.5f}, {0, 16, 0, 0}, {8, 16, 0.125f, 0}},
        // Half of the turned pear: its left half lies along the region's top, so v runs instead of u.
        {"pear.png", {0, 0, L, 0}, {10, 0, L, 10.0f / 32}, {0, 10, R, 0}, {10, 10, R, 10.0f / 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(c.frame));
        bar->setType(ProgressTimer::Type::BAR);
        bar->setMidpoint(Vec2(0, 0));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(50);
        bar->setAnchorPoint(Vec2(0, 0));
        RecordingRenderer r;
        bar->visit(&r, AffineTransform::identity(), true);
        ASSERT_EQ(r.quads().size(), 1u);
        const Quad q = r.quads()[0];
        const std::pair<Vertex, Corner> corners[] = {{q.bl, c.bl}, {q.br, c.br}, {q.tl, c.tl}, {q.tr, c.tr}};
        for (const auto& [got, want] : corners) {
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.u, want.u);
            EXPECT_FLOAT_EQ(got.v, want.v);
        }
        bar->setPercentage(0);
        RecordingRenderer none;
        bar->visit(&none, AffineTransform::identity(), true);
        EXPECT_TRUE(none.calls.empty());
    }
}

TEST_F(GfxTest, RadialProgressCoversItsShareOfTheSprite) {
    ASSERT_TRUE(loadSheet());
    ProgressTimer* dial = ProgressTimer::create(Sprite::createWithSpriteFrameName("apple.png"));  // 16 x 16
    dial->setAnchorPoint(Vec2(0, 0));
    auto fan = [&](float percent, bool reverse, float& area, float& minX, float& maxX) {
        dial->setPercentage(percent);
        dial->setReverseDirection(reverse);
        RecordingRenderer r;
        dial->visit(&r, AffineTransform::identity(), true);
        area = 0, minX = 1e9f, maxX = -1e9f;
        for (const Quad& q : r.quads()) {
            // Each quad is a triangle: bl and tl sit on the centre.
            area +=
                std::fabs((q.br.x - q.bl.x) * (q.tr.y - q.bl.y) - (q.tr.x - q.bl.x) * (q.br.y - q.bl.y)) / 2;
            for (const Vertex* v : {&q.bl, &q.br, &q.tr})
                minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
        }
    };
    // At multiples of 45 degrees a square's sweep covers the same share of its area.
    for (float percent : {12.5f, 25.0f, 62.5f, 100.0f}) {
        float area, minX, maxX;
        fan(percent, false, area, minX, maxX);
        EXPECT_NEAR(area, 256 * percent / 100, 0.01f) << percent;
    }
    // Half a turn clockwise from twelve o'clock is the right half; reversed, the left.
    float area, minX, maxX;
    fan(50, false, area, minX, maxX);
    EXPECT_FLOAT_EQ(minX, 8);
    EXPECT_FLOAT_EQ(maxX, 16);
    fan(50, true, area, minX, maxX);
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 8);
}
