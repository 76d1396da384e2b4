// The GL renderer against pictures read back from an offscreen framebuffer:
// colours and blending, transforms and z order, batching counts, clipping, warm-up.
#include <algorithm>
#include <functional>

#include "RenderFixture.h"
#include "kit/LevelDriver.h"

using namespace rendertest;
using eng::BlendMode;
using eng::Color4B;
using eng::Vec2;

namespace {

// One sprite over a full-screen layer, read back at the sprite's middle. The expected colour
// allows near()'s default tolerance of 3 per channel, which absorbs 8-bit rounding.
struct BlendCase {
    const char* name;
    std::array<uint8_t, 4> texel;  // premultiplied, as the decoder hands them
    eng::Color3B color;
    uint8_t opacity;
    BlendMode blend;
    // A layer with alpha below 255 blends over the black that the frame starts from, so {255, 0,
    // 0, 128} alone reads as {128, 0, 0}.
    Color4B background;  // drawn first, full screen
    std::array<int, 3> want;
};

}  // namespace

TEST_F(RenderTest, ColourOpacityAndBlendModes) {
    const eng::Color3B white = eng::Color3B::WHITE;
    // Premultiplied blending gives source + background * (1 - source alpha). For the half-alpha
    // texel over white, red is 128 + 255 * 127 / 255 = 255 and the others are 0 + 127. With
    // opacity 64 over white, blue is 64 + 191 = 255 and red and green keep 191. Opaque writes the
    // texel as it is, so 128 stays 128 even over white. The last case has an empty, fully
    // transparent sprite, so only the layer below it shows.
    const BlendCase cases[] = {
        {"opaque texel", {255, 0, 0, 255}, white, 255, BlendMode::Premultiplied, {0, 0, 0, 255}, {255, 0, 0}},
        {"opacity halves",
         {255, 0, 0, 255},
         white,
         128,
         BlendMode::Premultiplied,
         {0, 0, 0, 255},
         {128, 0, 0}},
        {"half-alpha texel over white",
         {128, 0, 0, 128},
         white,
         255,
         BlendMode::Premultiplied,
         {255, 255, 255, 255},
         {255, 127, 127}},
        {"opacity over white",
         {0, 0, 255, 255},
         white,
         64,
         BlendMode::Premultiplied,
         {255, 255, 255, 255},
         {191, 191, 255}},
        {"tint",
         {255, 255, 255, 255},
         eng::Color3B(0, 255, 0),
         255,
         BlendMode::Premultiplied,
         {0, 0, 0, 255},
         {0, 255, 0}},
        {"additive", {255, 0, 0, 255}, white, 255, BlendMode::Additive, {0, 0, 200, 255}, {255, 0, 200}},
        {"opaque ignores alpha",
         {128, 0, 0, 128},
         white,
         255,
         BlendMode::Opaque,
         {255, 255, 255, 255},
         {128, 0, 0}},
        {"half colour layer",
         {0, 0, 0, 0},
         white,
         0,
         BlendMode::Premultiplied,
         {255, 0, 0, 128},
         {128, 0, 0}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = eng::Node::create();
        root->addChild(eng::LayerColor::create(c.background, kW, kH));
        // The 8 x 8 texture is stretched to cover 100..180 on both axes, so the probe at (140,
        // 140) is 40 points from every edge and no edge filtering can reach it.
        eng::Sprite* s = quad(solid(c.texel[0], c.texel[1], c.texel[2], c.texel[3]), 100, 100, 80, 80);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        s->setBlendMode(c.blend);
        root->addChild(s);
        Picture p = draw(root);
        EXPECT_TRUE(near(p.at(140, 140), c.want));
        // Frees this case's nodes and textures before the next one. It must follow draw(), which
        // still walks them; the Picture holds its own copy of the pixels.
        eng::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(RenderTest, TransformAnchorAndZOrder) {
    eng::Node* root = eng::Node::create();
    // Anchored in the middle, scaled 2: a 40-point texture covers 60..140.
    eng::Sprite* red = eng::Sprite::createWithTexture(solid(255, 0, 0, 255, 40, 40));
    // The position is where the anchor lands, not the lower left corner as with quad(), which sets
    // its anchor to (0, 0).
    red->setPosition(100, 100);
    red->setScale(2);
    // Added first but with a higher z: drawn last, on top.
    eng::Sprite* blue = quad(solid(0, 0, 255, 255, 8, 8, "blue"), 120, 120, 40, 40);
    // Blue covers 120..160 and overlaps red in 120..140. Were children drawn in the order they
    // were added, red would hide it there.
    root->addChild(blue, 1);
    root->addChild(red, 0);
    // A child inherits the parent's transform.
    eng::Sprite* green = quad(solid(0, 255, 0, 255, 8, 8, "green"), 10, 0, 10, 10);
    eng::Node* holder = eng::Node::create();
    holder->setPosition(300, 400);
    // The turn maps a child's (x, y) to (y, -x). Green's own 10..20 by 0..10 therefore lands at x
    // 300..310 and y 380..390 once the holder's position is added.
    holder->setRotation(90);  // clockwise: +x becomes -y
    holder->addChild(green);
    root->addChild(holder);

    Picture p = draw(root);
    EXPECT_TRUE(near(p.at(62, 62), {255, 0, 0}));
    EXPECT_TRUE(near(p.at(138, 110), {255, 0, 0}));
    // This probe and the next lie 3 and 2 points outside red's 60..140, so a wrong anchor or scale
    // would show up here.
    EXPECT_TRUE(near(p.at(57, 100), {0, 0, 0}));
    EXPECT_TRUE(near(p.at(142, 100), {0, 0, 0}));
    // Inside both red and blue: it reads blue only if the higher z is drawn last.
    EXPECT_TRUE(near(p.at(130, 130), {0, 0, 255}));
    EXPECT_TRUE(near(p.at(305, 385), {0, 255, 0}));
    // With the holder's rotation lost, green would cover 310..320 by 400..410 and this point would
    // be its middle.
    EXPECT_TRUE(near(p.at(315, 405), {0, 0, 0}));
}

TEST_F(RenderTest, BatchesRunsOfOneTextureAndBlendMode) {
    struct Case {
        const char* name;
        std::vector<int> textures;  // per quad: which of three textures
        // Empty leaves the sprites at their default mode. Otherwise it needs one entry per quad,
        // since the loop indexes it alongside textures.
        std::vector<BlendMode> blends;
        int wantCalls;
    };
    // The quads do not overlap, yet {0, 1, 0} is expected to take three calls: drawing order is
    // kept, and the two quads of texture 0 are not brought together. A run ends where the texture
    // or the blend mode differs from that of the quad before.
    const Case cases[] = {
        {"one texture", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 1},
        {"alternating", {0, 1, 0}, {}, 3},
        {"runs", {0, 0, 1, 1, 1, 2}, {}, 3},
        {"blend change breaks a run",
         {0, 0, 0},
         {BlendMode::Premultiplied, BlendMode::Additive, BlendMode::Premultiplied},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Texture2D* tex[3] = {solid(255, 0, 0, 255, 8, 8, "a"), solid(0, 255, 0, 255, 8, 8, "b"),
                                  solid(0, 0, 255, 255, 8, 8, "c")};
        eng::Node* root = eng::Node::create();
        for (std::size_t i = 0; i < c.textures.size(); ++i) {
            // Quads are 16 wide and 20 apart, so ten of them reach x 206 and stay well inside the
            // 480-point screen. None is culled, and the quad count can match the list's length.
            eng::Sprite* s = quad(tex[c.textures[i]], float(10 + 20 * i), 10, 16, 16);
            if (!c.blends.empty()) s->setBlendMode(c.blends[i]);
            root->addChild(s);
        }
        draw(root);
        // The counts are those of the last finished frame, so they are read after draw() has ended
        // it and before anything else is drawn.
        EXPECT_EQ(stats().drawCalls, c.wantCalls);
        EXPECT_EQ(stats().quads, int(c.textures.size()));
        eng::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(RenderTest, BatchNodeAndUntexturedShapesDrawInOneCallEach) {
    eng::Node* root = eng::Node::create();
    root->addChild(eng::LayerColor::create(Color4B(40, 40, 40, 255), kW, kH));
    eng::DrawNode* dots = eng::DrawNode::create();
    dots->drawSolidRect(Vec2(0, 600), Vec2(50, 650), eng::Color4F(1, 1, 0, 1));
    root->addChild(dots);

    eng::Texture2D* sheet = solid(255, 255, 255, 255, 64, 64, "sheet");
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(sheet);
    for (int i = 0; i < 30; ++i) {
        // The sprites cycle through four 16-point cells of the 64-point sheet. Different texture
        // rectangles do not split the batch, because the texture stays the same.
        eng::Sprite* s = eng::Sprite::createWithTexture(sheet, eng::Rect(float(i % 4) * 16, 0, 16, 16));
        // Centres run from x 20 to 20 + 15 * 29 = 455, so all thirty sprites are on screen.
        s->setPosition(float(20 + 15 * i), 300);
        batch->addChild(s, i % 3, i);  // mixed z inside the batch still draws in one call
    }
    root->addChild(batch);
    Picture p = draw(root);
    EXPECT_EQ(stats().drawCalls, 2);  // colour layer + draw node, then the batch
    // Only the batch's sprites count as quads; the colour layer and the draw node add to the calls
    // but not to this number.
    EXPECT_EQ(stats().quads, 30);
    EXPECT_TRUE(near(p.at(25, 625), {255, 255, 0}));
    EXPECT_TRUE(near(p.at(20, 300), {255, 255, 255}));
}

TEST_F(RenderTest, QuadsKeepTheirCornersBesideTrianglesOfTheirBatch) {
    // Batches of quads alone share one index pattern; triangles in a batch
    // take indices of their own, and so then do the quads beside them.
    auto v = [](float x, float y, uint8_t g) { return eng::Vertex{x, y, 0.5f, 0.5f, 0, g, 255, 255}; };
    auto square = [&](float x, float y, uint8_t g) {
        // Corner order is lower left, lower right, upper left, upper right. The last two are not
        // in outline order, so indices that went around the square would leave part of it
        // unfilled.
        return eng::Quad{v(x, y, g), v(x + 40, y, g), v(x, y + 40, g), v(x + 40, y + 40, g)};
    };
    const eng::Vertex triangle[3] = {v(200, 200, 0), v(260, 200, 0), v(200, 260, 0)};
    // One point inside each shape, in the order first square, second square, triangle. The third
    // must read black in the round without the triangle.
    const std::array<float, 2> at[3] = {{20, 20}, {110, 20}, {210, 210}};
    for (bool withTriangle : {false, true}) {
        SCOPED_TRACE(withTriangle ? "quads, a triangle, a quad" : "quads only");
        eng::GlRenderer* r = renderer().get();
        // Drives the frame by hand, since draw() takes a node tree and these shapes go straight to
        // the renderer.
        r->beginFrame(eng::PixelRect{0, 0, kW, kH}, eng::Size(kW, kH));
        r->drawQuad(nullptr, square(0, 0, 255), BlendMode::Premultiplied);
        // Placed between the two squares, so the second one's indices must start after the
        // triangle's three vertices and not at a multiple of four.
        if (withTriangle) r->drawTriangles(triangle, 3, BlendMode::Premultiplied);
        r->drawQuad(nullptr, square(90, 0, 128), BlendMode::Premultiplied);
        r->endFrame();
        const Picture p{eng::readFramebuffer(eng::PixelRect{0, 0, kW, kH})};
        // The triangle must not split the batch: one call in both rounds.
        EXPECT_EQ(stats().drawCalls, 1);
        EXPECT_TRUE(near(p.at(at[0][0], at[0][1]), {0, 255, 255}));
        EXPECT_TRUE(near(p.at(at[1][0], at[1][1]), {0, 128, 255}));
        EXPECT_TRUE(near(p.at(at[2][0], at[2][1]),
                         withTriangle ? std::array<int, 3>{0, 0, 255} : std::array<int, 3>{0, 0, 0}));
        EXPECT_TRUE(near(p.at(60, 20), {0, 0, 0}));  // between the squares
    }
}

TEST_F(RenderTest, RunLongerThanOneIndexRangeIsSplitAndComplete) {
    // The quads fill 400 columns by 50 rows, one point each. The last, i = 19999, sits at x 399
    // and y 49.
    eng::Node* root = eng::Node::create();
    eng::Texture2D* tex = solid(0, 255, 0, 255);
    // 20000 quads need 80000 vertices: more than 16-bit indices reach.
    for (int i = 0; i < 20000; ++i) root->addChild(quad(tex, float(i % 400), float(i / 400), 1, 1));
    Picture p = draw(root);
    EXPECT_EQ(stats().quads, 20000);
    // 16-bit indices reach 65536 vertices, which is 16384 quads, so 20000 need two calls and no
    // more.
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_TRUE(near(p.at(399.5f, 49.5f), {0, 255, 0}));  // the very last quad
    EXPECT_TRUE(near(p.at(0.5f, 0.5f), {0, 255, 0}));
}

namespace {

// Takes two opposite corners. Alpha is 1 over the whole rectangle, so the shape alone decides what
// is let through.
eng::DrawNode* rectStencil(float x0, float y0, float x1, float y1) {
    eng::DrawNode* d = eng::DrawNode::create();
    d->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), eng::Color4F(1, 1, 1, 1));
    return d;
}

// Inverted shows the content outside the stencil instead of inside. The result is itself a node
// and can serve as the content of another clip, which is how the nested cases are built.
eng::ClippingNode* clip(eng::Node* stencil, bool inverted, eng::Node* content) {
    eng::ClippingNode* c = eng::ClippingNode::create(stencil);
    c->setInverted(inverted);
    c->addChild(content);
    return c;
}

// Fills the screen, so whatever shows green is exactly the area the clips let through. Each call
// makes a new node, as every clip needs content of its own.
eng::LayerColor* green() {
    return eng::LayerColor::create(Color4B(0, 255, 0, 255), kW, kH);
}

}  // namespace

TEST_F(RenderTest, ClippingShowsContentOnlyWhereTheStencilsAllow) {
    // Sample points along y = 360 at these x, and whether each shows green.
    const float xs[] = {50, 150, 250, 350};
    struct Case {
        const char* name;
        bool outerInverted, innerInverted;
        // When false there is no inner clip and innerInverted has no effect.
        bool nested;
        std::array<bool, 4> green;
    };
    // Outer stencil 100..300, inner 200..400.
    const Case cases[] = {
        {"single", false, false, false, {false, true, true, false}},
        {"single inverted", true, false, false, {true, false, false, true}},
        {"nested", false, false, true, {false, false, true, false}},
        {"nested, inner inverted", false, true, true, {false, true, false, false}},
        {"nested, outer inverted", true, false, true, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both arms of the conditional one type; a ClippingNode pointer and a
        // LayerColor pointer do not convert to each other.
        eng::Node* content =
            c.nested ? static_cast<eng::Node*>(clip(rectStencil(200, 0, 400, kH), c.innerInverted, green()))
                     : green();
        eng::Node* root = eng::Node::create();
        root->addChild(clip(rectStencil(100, 0, 300, kH), c.outerInverted, content));
        // Drawn after the clip: never clipped.
        root->addChild(quad(solid(255, 0, 0, 255), 0, 0, kW, 20));
        Picture p = draw(root);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(p.at(xs[i], 360),
                             c.green[i] ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{0, 0, 0}))
                << "at x " << xs[i];
        // In each case at least one of x 50 and x 150 is outside the clip. A clip still in force
        // after its node would therefore hide red at one of these two probes.
        EXPECT_TRUE(near(p.at(50, 10), {255, 0, 0}));
        EXPECT_TRUE(near(p.at(150, 10), {255, 0, 0}));
        // Each clip pushed during the visit has been popped, so the next frame starts unclipped.
        EXPECT_EQ(renderer()->getClipDepth(), 0);
        eng::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(RenderTest, ShapedAndTurnedStencilsClipByTheirShape) {
    // A triangle and a rectangle turned 45 degrees are not rectangles on
    // screen: they take the stencil buffer, also mixed with a rectangle clip.
    auto triangle = [] {
        eng::DrawNode* d = eng::DrawNode::create();
        // The slanted side is the line x + y = 400. (280, 110) sums to 390 and is inside, while
        // (210, 210) sums to 420 and is outside, though it lies within the triangle's bounding
        // box.
        const Vec2 v[3] = {Vec2(100, 100), Vec2(300, 100), Vec2(100, 300)};
        d->drawPolygon(v, 3, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(0, 0, 0, 0));
        return d;
    };
    struct Probe {
        float x, y;
        bool green;
    };
    struct Case {
        const char* name;
        // A function and not a finished node: the pool is cleared after each case, which would
        // free the trees of later cases had they been built with the table.
        std::function<eng::Node*()> build;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"triangle",
         [&] { return clip(triangle(), false, green()); },
         {{120, 120, true}, {280, 110, true}, {280, 280, false}, {210, 210, false}}},
        {"triangle inverted",
         [&] { return clip(triangle(), true, green()); },
         {{120, 120, false}, {280, 280, true}}},
        {"turned square",
         [&] {
             eng::DrawNode* d = rectStencil(-50, -50, 50, 50);
             d->setPosition(200, 400);
             // The corners now point along the axes, about 70.7 from the centre, and a point is
             // inside when |dx| + |dy| is at most that. (200, 465) has 65 and shows, though the
             // unturned square ends at 450. (160, 440) has 80 and (245, 355) has 90, so both are
             // hidden, though the unturned square would hold them.
             d->setRotation(45);
             return clip(d, false, green());
         },
         {{200, 400, true}, {200, 465, true}, {160, 440, false}, {245, 355, false}}},
        {"rectangle holding a triangle",
         [&] { return clip(rectStencil(150, 0, 480, 720), false, clip(triangle(), false, green())); },
         {{120, 120, false}, {160, 120, true}, {280, 110, true}, {280, 280, false}}},
        {"triangle holding a rectangle",
         [&] { return clip(triangle(), false, clip(rectStencil(0, 0, 150, 720), false, green())); },
         {{120, 120, true}, {160, 120, false}, {120, 250, true}}},
        {"a triangle, then a turned square at the same depth: the first leaves no trace",
         [&] {
             eng::Node* both = eng::Node::create();
             // The content is empty, so this clip draws nothing visible and only puts its triangle
             // in the stencil buffer. If that stayed behind, (120, 120) and (280, 110) could turn
             // green under the second clip.
             both->addChild(clip(triangle(), false, eng::Node::create()));
             eng::DrawNode* d = rectStencil(-50, -50, 50, 50);
             d->setPosition(200, 400);
             d->setRotation(45);
             both->addChild(clip(d, false, green()));
             return both;
         },
         {{120, 120, false}, {280, 110, false}, {200, 400, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = eng::Node::create();
        root->addChild(c.build());
        Picture p = draw(root);
        for (const Probe& pr : c.probes)
            EXPECT_TRUE(near(p.at(pr.x, pr.y),
                             pr.green ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{0, 0, 0}))
                << "at " << pr.x << ", " << pr.y;
        eng::AutoreleasePool::getInstance()->clear();
    }
}

// Four clips side by side share one texture. Each content takes its own call because the clip
// differs, but setting a rectangle clip must add none.
TEST_F(RenderTest, RectangleClipsCostNoDrawCall) {
    eng::Node* root = eng::Node::create();
    eng::Texture2D* tex = solid(255, 255, 255, 255);
    for (int i = 0; i < 4; ++i) {
        // Strips of 50 with gaps of 50: the last covers 300..350, so x 325 shows and x 375 is in
        // the gap beyond it.
        eng::ClippingNode* c =
            clip(rectStencil(float(100 * i), 0, float(100 * i + 50), kH), false, quad(tex, 0, 0, kW, kH));
        root->addChild(c);
    }
    Picture p = draw(root);
    EXPECT_EQ(stats().drawCalls, 4);  // the contents only
    EXPECT_TRUE(near(p.at(325, 360), {255, 255, 255}));
    EXPECT_TRUE(near(p.at(375, 360), {0, 0, 0}));
}

TEST_F(RenderTest, QuadsThatCannotShowAreCulledAndBreakNoRun) {
    // Red quads inside, a green one between them placed as the case says,
    // optionally all under a rectangle clip of the left half.
    struct Case {
        const char* name;
        float x, y, w, h;  // the green quad
        bool clipLeftHalf;
        // Two red quads with nothing drawn between them share one call. A green quad that is drawn
        // splits them into red, green, red: three calls. A culled one must leave the run whole.
        int wantCalls, wantCulled;
    };
    // A quad that only touches the edge counts as outside: at x -16 with width 16 it ends at 0 and
    // covers no pixel. At x -8 half of it shows, so it must be drawn.
    const Case cases[] = {
        {"off the left", -60, 10, 16, 16, false, 1, 1},
        {"off the right", kW + 1, 10, 16, 16, false, 1, 1},
        {"above", 10, kH + 4, 16, 16, false, 1, 1},
        {"below", 10, -40, 16, 16, false, 1, 1},
        {"touching the left edge from outside", -16, 10, 16, 16, false, 1, 1},
        {"partly inside is drawn", -8, 10, 16, 16, false, 3, 0},
        {"outside a rectangle clip", kW / 2 + 20, 10, 16, 16, true, 1, 1},
        {"across a rectangle clip's edge", kW / 2 - 8, 10, 16, 16, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Texture2D* red = solid(255, 0, 0, 255, 8, 8, "red");
        eng::Texture2D* greenTex = solid(0, 255, 0, 255, 8, 8, "green");
        eng::Node* content = eng::Node::create();
        content->addChild(quad(red, 40, 100, 16, 16));
        // Added between the two reds on purpose; at either end it could not break their run.
        content->addChild(quad(greenTex, c.x, c.y, c.w, c.h));
        content->addChild(quad(red, 80, 100, 16, 16));
        eng::Node* root = eng::Node::create();
        root->addChild(c.clipLeftHalf ? clip(rectStencil(0, 0, kW / 2, kH), false, content) : content);
        const Picture p = draw(root);
        EXPECT_EQ(stats().drawCalls, c.wantCalls);
        EXPECT_EQ(stats().culledQuads, c.wantCulled);
        EXPECT_TRUE(near(p.at(48, 108), {255, 0, 0}));
        // Probes 2 points in from where the green becomes visible: x 2 for the quad starting at
        // -8, and x 234 for the one starting at 232, still left of the clip's edge at 240.
        if (c.wantCulled == 0) {
            // The part that shows is really drawn.
            const float x = std::max(c.x, 0.0f) + 2;
            EXPECT_TRUE(near(p.at(x, c.y + 8), {0, 255, 0}));
        }
        eng::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(RenderTest, SpriteStencilClipsByAlphaBelowThreshold) {
    // Left half transparent, right half opaque.
    std::vector<uint8_t> px(16 * 8 * 4, 0);
    // The buffer starts as zeros, so columns 0..7 stay transparent and only 8..15 become opaque
    // white.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            for (int ch = 0; ch < 4; ++ch) px[(std::size_t(y) * 16 + x) * 4 + ch] = 255;
    for (float threshold : {0.5f, 1.0f}) {
        SCOPED_TRACE(threshold);
        // The pixels are passed without a move, since the second threshold builds its texture from
        // the same buffer.
        eng::Texture2D* tex = eng::Texture2D::createWithData(16, 8, px, "half");
        // The 16 x 8 texture is stretched tenfold to x 100..260 and y 300..380, which puts the
        // border between its transparent and opaque halves at x 180.
        eng::ClippingNode* c = clip(quad(tex, 100, 300, 160, 80), false, green());
        c->setAlphaThreshold(threshold);
        eng::Node* root = eng::Node::create();
        root->addChild(c);
        Picture p = draw(root);
        // Below 1 the transparent half is outside; at 1 the whole rectangle counts.
        EXPECT_TRUE(near(p.at(130, 340),
                         threshold < 1 ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{0, 255, 0}));
        EXPECT_TRUE(near(p.at(230, 340), {0, 255, 0}));
        // Outside the sprite's rectangle altogether, so it stays black at either threshold.
        EXPECT_TRUE(near(p.at(300, 340), {0, 0, 0}));
        eng::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(RenderTest, BarProgressTimerShowsItsPart) {
    eng::Sprite* bar = eng::Sprite::createWithTexture(solid(255, 255, 255, 255, 200, 20, "bar"));
    eng::ProgressTimer* t = eng::ProgressTimer::create(bar);
    t->setType(eng::ProgressTimer::Type::BAR);
    // The bar grows from the midpoint, here the left end, and the change rate lets it grow along x
    // only. 25 percent of 200 points is 50, so it covers x 100..150: 140 is lit and 160 is not.
    t->setMidpoint(Vec2(0, 0));
    t->setBarChangeRate(Vec2(1, 0));
    t->setPercentage(25);
    t->setAnchorPoint(Vec2(0, 0));
    t->setPosition(100, 100);
    eng::Node* root = eng::Node::create();
    root->addChild(t);
    Picture p = draw(root);
    EXPECT_TRUE(near(p.at(140, 110), {255, 255, 255}));
    EXPECT_TRUE(near(p.at(160, 110), {0, 0, 0}));
}

TEST_F(RenderTest, TextureFreedWhileItsQuadsWaitIsFlushedFirst) {
    eng::Node* root = eng::Node::create();
    // The pool is cleared halfway through this test, which would free the root too without a
    // reference of its own. The release at the end gives it back.
    root->retain();
    eng::GlRenderer* r = renderer().get();
    r->beginFrame(eng::PixelRect{0, 0, kW, kH}, eng::Size(kW, kH));
    {
        eng::Sprite* s = quad(solid(255, 0, 255, 255, 8, 8, "dies"), 0, 0, 100, 100);
        // Visited directly and never added to a parent, so no tree keeps the sprite alive once the
        // pool is cleared. The visit only queues the quad.
        s->visit(r, eng::AffineTransform::identity(), true);
        // The pool frees the sprite and its texture with the quad still pending.
        eng::AutoreleasePool::getInstance()->clear();
    }
    root->addChild(quad(solid(0, 255, 0, 255, 8, 8, "lives"), 200, 0, 100, 100));
    root->visit(r, eng::AffineTransform::identity(), true);
    r->endFrame();
    Picture p{eng::readFramebuffer(eng::PixelRect{0, 0, kW, kH})};
    // Magenta must be here although its texture was gone before the frame ended: the queued quad
    // has to be drawn before the texture is deleted.
    EXPECT_TRUE(near(p.at(50, 50), {255, 0, 255}));
    EXPECT_TRUE(near(p.at(250, 50), {0, 255, 0}));
    root->release();
}

TEST_F(RenderTest, ShippedLevelAtRestStaysWithinTheDrawCallBudget) {
    eng::setLogQuiet(true);
    eng::installSdlImageDecoder();
    LevelDriver driver;
    LevelDriverOptions o;
    o.level = 6;
    o.packageRoot = PT_ASSETS_DIR;
    std::string error;
    ASSERT_TRUE(driver.start(o, error)) << error;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(renderer().get());
    eng::GlRenderer* r = renderer().get();
    // The viewport is the test window in pixels, while the design size comes from the director, so
    // the scene is scaled from its own size to the window's.
    r->beginFrame(eng::PixelRect{0, 0, kW, kH}, director->getWinSize());
    director->drawScene();
    r->endFrame();
    // The fixture owns the renderer and may replace or destroy it later, so the director must not
    // keep the pointer.
    director->setRenderer(nullptr);
    // Sheets batch the board: a frame at rest needs few calls (see README).
    EXPECT_LE(stats().drawCalls, 24);
    EXPECT_GT(stats().quads, 64);  // the board really was drawn
    // Every picture went to the GPU as it loaded, so the first frame uploads nothing.
    EXPECT_EQ(stats().lateUploads, 0);
    driver.stop();
    eng::setLogQuiet(false);
}

TEST_F(RenderTest, PicturesLeaveTheCpuOnceUploadedAndANewRendererReadsTheirFilesAgain) {
    eng::installSdlImageDecoder();
    eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
    // The renderer already exists when the picture is loaded, so it can take the pixels at once. A
    // texture made by solid() waits for its first draw instead.
    eng::Texture2D* file = eng::TextureCache::getInstance()->addImage("gamescene/TopBg.png");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->hasPixels()) << "uploaded as it loaded: the GPU has the pixels";
    eng::Texture2D* made = solid(20, 200, 40, 255);
    eng::Node* root = eng::Node::create();
    root->addChild(quad(file, 0, 0, kW, kH / 2));
    root->addChild(quad(made, 0, kH / 2, kW, kH / 2));
    const Picture first = draw(root);
    EXPECT_EQ(stats().lateUploads, 1) << "only the texture made from data waited for its first draw";
    EXPECT_TRUE(made->hasPixels()) << "no file to read again: its copy stays";

    // A new context has none of the old one's textures.
    renderer().reset();
    // Two steps are needed: a single reset(create()) would build the new renderer before
    // destroying the old one, whose destructor would then clear the hooks the new one had just
    // set.
    renderer().reset(eng::GlRenderer::create());
    ASSERT_TRUE(renderer());
    const Picture again = draw(root);
    // Both textures count this time, the one from the file and the one made from data, since the
    // new renderer has neither at the first draw.
    EXPECT_EQ(stats().lateUploads, 2);
    EXPECT_TRUE(again.rgba == first.rgba) << "the picture read again from its file draws the same";
    EXPECT_FALSE(file->hasPixels());
    // The cache would otherwise carry the picture over into the tests that follow.
    eng::TextureCache::getInstance()->removeAllTextures();
}

TEST_F(RenderTest, ShippedParticleRingDrawsInOneCall) {
    eng::installSdlImageDecoder();
    eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
    eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->getTexture(), nullptr);
    ASSERT_TRUE(ring->getTexture()->hasPicture());
    ring->setPosition(240, 360);
    // Six steps of a sixtieth make a tenth of a second, enough for the system to emit the
    // particles the next check asks for.
    for (int i = 0; i < 6; ++i) ring->update(1.0f / 60);
    ASSERT_GT(ring->getParticleCount(), 0u);
    eng::Node* root = eng::Node::create();
    root->addChild(ring);
    Picture p = draw(root);
    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_EQ(stats().quads, int(ring->getParticleCount()));
    // Something lit near the emitter; the far corner untouched.
    int lit = 0;
    // Samples every fourth point of a 200 x 200 square centred on the emitter at (240, 360).
    // Single particles can be anywhere, so the test asks for some light and not for a given pixel.
    for (int y = 260; y < 460; y += 4)
        for (int x = 140; x < 340; x += 4) {
            auto c = p.at(float(x), float(y));
            // The sum is taken before the comparison, so each sample adds 1 when its three
            // channels total more than 60 and 0 otherwise.
            lit += c[0] + c[1] + c[2] > 60;
        }
    EXPECT_GT(lit, 0);
    EXPECT_TRUE(near(p.at(5, 5), {0, 0, 0}));
}

TEST_F(RenderTest, WarmUpDrawsEveryKindOfTextureFromTheFirstFramesAndShowsNothing) {
    // A fresh renderer has warmed nothing and starts on every kind of texture
    // at once. The old one goes first: its destructor clears the texture hooks.
    renderer().reset();
    renderer().reset(eng::GlRenderer::create());
    ASSERT_TRUE(renderer());
    eng::GlRenderer* r = renderer().get();
    // Both sides a power of two (the white texel's kind), one, and neither;
    // additive and premultiplied, clipped by a triangle (the stencil) and not.
    eng::Sprite* spark = quad(solid(200, 100, 0, 200, 8, 8), 40, 40, 100, 100);
    spark->setBlendMode(BlendMode::Additive);
    eng::DrawNode* triangle = eng::DrawNode::create();
    const Vec2 corners[3] = {Vec2(0, 0), Vec2(400, 0), Vec2(0, 600)};
    triangle->drawPolygon(corners, 3, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(0, 0, 0, 0));
    eng::Node* clipped = eng::Node::create();
    clipped->addChild(quad(solid(0, 0, 255, 255, 6, 8), 0, 0, kW, kH));
    clipped->addChild(quad(solid(0, 90, 0, 128, 6, 6), 100, 100, 200, 200));
    eng::Node* root = eng::Node::create();
    root->addChild(clip(triangle, false, clipped));
    root->addChild(spark);

    const Picture first = draw(root);
    // Kept to compare with the later frames: warm-up draws are counted apart and must not raise
    // the ordinary call count.
    const int drawCalls = stats().drawCalls;
    EXPECT_EQ(stats().warmUpDraws, 0) << "the first frame shows as soon as it can";
    EXPECT_TRUE(r->isWarmingUp());
    int frames = 0, draws = 0;
    // The limit ends the loop if the warm-up never finishes; the check after it then fails instead
    // of the test hanging.
    while (r->isWarmingUp() && frames < 600) {
        const Picture p = draw(root);
        // Exact equality, with no tolerance: a warm-up draw may not change a single byte of what
        // is shown.
        EXPECT_EQ(p.rgba, first.rgba) << "frame " << frames;
        EXPECT_EQ(stats().drawCalls, drawCalls) << "frame " << frames;
        draws += stats().warmUpDraws;
        ++frames;
    }
    EXPECT_FALSE(r->isWarmingUp());
    EXPECT_GT(frames, 1) << "spread over frames";

    // Every kind was warmed before a picture of it first showed: none costs
    // a warm-up draw later, at a screen change or mid-effect.
    for (const auto& [w, h] : {std::pair{12, 16}, std::pair{16, 12}, std::pair{12, 12}, std::pair{16, 16}}) {
        // 12 is not a power of two and 16 is, so the four sizes cover each pairing of width and
        // height. The tree above never drew a texture with only its width a power of two; 16 x 12
        // shows that this kind was warmed as well.
        eng::Node* later = eng::Node::create();
        later->addChild(quad(solid(9, 9, 9, 255, w, h), 0, 0, 10, 10));
        draw(later);
        EXPECT_EQ(stats().warmUpDraws, 0) << w << " x " << h;
        EXPECT_FALSE(r->isWarmingUp()) << w << " x " << h;
    }
    EXPECT_EQ(draws % 4, 0) << "the same combinations for each of the four kinds";
    // Cleared only here, because the root is drawn again in each warm-up frame and an earlier
    // clear would free it.
    eng::AutoreleasePool::getInstance()->clear();
}

TEST_F(RenderTest, BigPictureSentInStripsDrawsAsOneSentAtOnce) {
    eng::installSdlImageDecoder();
    eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::GlRenderer* r = renderer().get();
    // The fruit sheet (6.3 MB) is several frames' share; a 1 MB share ends mid-row.
    eng::Texture2D* sheet = cache->addImage("fruit.png");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->hasPixels()) << "the strips are sent from the CPU copy";
    EXPECT_EQ(r->getPicturesInStrips(), 1u);
    // Built while the sheet still has its CPU copy, which goes once the last strip is sent. It
    // gives the same picture uploaded whole, to compare with.
    eng::Texture2D* whole = eng::Texture2D::createWithData(sheet->getPixelsWide(), sheet->getPixelsHigh(),
                                                           sheet->getPixels(), "whole");
    eng::Node* oneAtOnce = eng::Node::create();
    oneAtOnce->addChild(quad(whole, 0, 0, kW, kH));
    eng::Node* inStrips = eng::Node::create();
    inStrips->addChild(quad(sheet, 0, 0, kW, kH));
    const Picture want = draw(oneAtOnce);
    // Only the whole copy is late. The sheet is not in this tree, so the frame sends just one
    // share of it.
    EXPECT_EQ(stats().lateUploads, 1);

    // Empty frames send it a share at a time; it stays unusable until the last.
    eng::Node* empty = eng::Node::create();
    int frames = 0;
    while (r->getPicturesInStrips() > 0 && frames < 20) {
        // Checked before each frame, so it also holds ahead of the frame that sends the last
        // strip.
        EXPECT_TRUE(sheet->hasPixels());
        draw(empty);
        ++frames;
    }
    EXPECT_EQ(frames + 1, 7) << "6.3 MB a 1 MB share a frame, the first share with the frame above";
    EXPECT_FALSE(sheet->hasPixels()) << "the GPU has every row: the copy goes";
    const Picture streamed = draw(inStrips);
    EXPECT_EQ(stats().lateUploads, 0);
    EXPECT_TRUE(streamed.rgba == want.rgba) << "sent in strips, drawn the same";

    // Asked for after one strip: the draw sends the rest first.
    cache->removeAllTextures();
    // The cache was emptied, so this loads the picture afresh and starts its strips again from the
    // first row.
    sheet = cache->addImage("fruit.png");
    ASSERT_NE(sheet, nullptr);
    draw(empty);
    EXPECT_EQ(r->getPicturesInStrips(), 1u);
    // The sprite in here still shows the earlier, fully uploaded sheet; drawing it would not
    // exercise the unfinished one.
    inStrips->removeAllChildren();
    inStrips->addChild(quad(sheet, 0, 0, kW, kH));
    const Picture early = draw(inStrips);
    EXPECT_EQ(r->getPicturesInStrips(), 0u);
    EXPECT_TRUE(early.rgba == want.rgba) << "completed at once when drawn early";

    // One that dies before its last strip takes its GL name with it.
    cache->removeAllTextures();
    ASSERT_NE(cache->addImage("fruit.png"), nullptr);
    EXPECT_EQ(r->getPicturesInStrips(), 1u);
    cache->removeAllTextures();
    // No sprite was made of this sheet, so emptying the cache ends it and its remaining strips are
    // dropped. The empty frame that follows must then run without reaching for the dead texture.
    EXPECT_EQ(r->getPicturesInStrips(), 0u);
    draw(empty);
}
