// Sprites' quads and batch nodes.
#include "gfx_support.h"

using namespace eng;
using gfxtest::GfxTest;
using gfxtest::RecordingRenderer;

namespace {

struct Corner {
    float x, y, u, v;
};

void expectCorner(const Vertex& got, const Corner& want, const char* which) {
    EXPECT_FLOAT_EQ(got.x, want.x) << which;
    EXPECT_FLOAT_EQ(got.y, want.y) << which;
    EXPECT_FLOAT_EQ(got.u, want.u) << which;
    EXPECT_FLOAT_EQ(got.v, want.v) << which;
}

Quad drawOne(Node* root) {
    RecordingRenderer r;
    root->visit(&r, AffineTransform::identity(), true);
    EXPECT_EQ(r.quads().size(), 1u);
    return r.quads().empty() ? Quad{} : r.quads().front();
}

}  // namespace

// Sheet is 64 x 32 pixels; positions are world points for a sprite whose
// bottom-left content corner sits at (100, 50).
TEST_F(GfxTest, SpriteQuadFollowsFrameRotationTrimAndFlips) {
    ASSERT_TRUE(loadSheet());
    struct Case {
        const char* frame;
        bool flipX, flipY;
        Size content;
        Corner bl, br, tl, tr;
    };
    const float L = 16.0f / 64, R = 26.0f / 64, B = 20.0f / 32;  // pear's region, stored turned
    const Case cases[] = {
        {"apple.png",
         false,
         false,
         {16, 16},
         {100, 50, 0, 0.5f},
         {116, 50, 0.25f, 0.5f},
         {100, 66, 0, 0},
         {116, 66, 0.25f, 0}},
        {"apple.png",
         true,
         false,
         {16, 16},
         {100, 50, 0.25f, 0.5f},
         {116, 50, 0, 0.5f},
         {100, 66, 0.25f, 0},
         {116, 66, 0, 0}},
        {"apple.png",
         false,
         true,
         {16, 16},
         {100, 50, 0, 0},
         {116, 50, 0.25f, 0},
         {100, 66, 0, 0.5f},
         {116, 66, 0.25f, 0.5f}},
        // Rotated: the picture's left edge runs along the region's top edge.
        {"pear.png",
         false,
         false,
         {20, 10},
         {100, 50, L, 0},
         {120, 50, L, B},
         {100, 60, R, 0},
         {120, 60, R, B}},
        // Trimmed 12 x 14 inside 16 x 20, offset (1, -2): drawn from (3, 1) of the content box.
        {"plum.png",
         false,
         false,
         {16, 20},
         {103, 51, 0.5f, 14.0f / 32},
         {115, 51, 44.0f / 64, 14.0f / 32},
         {103, 65, 0.5f, 0},
         {115, 65, 44.0f / 64, 0}},
        // Flipped, the trim offset mirrors too.
        {"plum.png",
         true,
         false,
         {16, 20},
         {101, 51, 44.0f / 64, 14.0f / 32},
         {113, 51, 0.5f, 14.0f / 32},
         {101, 65, 44.0f / 64, 0},
         {113, 65, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.content);
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setPosition(100 + c.content.width / 2, 50 + c.content.height / 2);
        Quad q = drawOne(s);
        expectCorner(q.bl, c.bl, "bl");
        expectCorner(q.br, c.br, "br");
        expectCorner(q.tl, c.tl, "tl");
        expectCorner(q.tr, c.tr, "tr");
    }
}

TEST_F(GfxTest, SpriteColourOpacityAndFrameChanges) {
    ASSERT_TRUE(loadSheet());
    Sprite* s = Sprite::createWithSpriteFrameName("apple.png");
    ASSERT_NE(s, nullptr);
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(128);
    Quad q = drawOne(s);
    EXPECT_EQ(q.tr.r, 10);
    EXPECT_EQ(q.tr.g, 20);
    EXPECT_EQ(q.tr.b, 30);
    EXPECT_EQ(q.tr.a, 128);

    SpriteFrame* pear = SpriteFrameCache::getInstance()->getSpriteFrameByName("pear.png");
    s->setSpriteFrame("pear.png");
    EXPECT_EQ(s->getSpriteFrame(), pear);
    EXPECT_TRUE(s->isFrameDisplayed(pear));
    EXPECT_EQ(s->getContentSize(), Size(20, 10));

    // An unknown name is logged and counted, and the pear stays.
    resetAssetCounters();
    s->setSpriteFrame("ghost.png");
    EXPECT_EQ(s->getSpriteFrame(), pear);
    EXPECT_EQ(missingAssetCount(), 1);

    // A picture file sprite is as big as its picture and shows all of it.
    Sprite* spark = Sprite::create("spark.png");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getContentSize(), Size(8, 8));
    spark->setPosition(4, 4);
    Quad sq = drawOne(spark);
    expectCorner(sq.bl, {0, 0, 0, 1}, "bl");
    expectCorner(sq.tr, {8, 8, 1, 0}, "tr");

    // An empty sprite draws nothing.
    RecordingRenderer r;
    Sprite::create()->visit(&r, AffineTransform::identity(), true);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(GfxTest, BatchNodeTakesOnlySpritesOfItsTexture) {
    ASSERT_TRUE(loadSheet());
    SpriteBatchNode* batch = SpriteBatchNode::create("tiny_sheet.png");
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);

    batch->addChild(Sprite::createWithSpriteFrameName("apple.png"), 1, 7);
    batch->addChild(Sprite::createWithSpriteFrameName("pear.png"));
    batch->addChild(Sprite::create("spark.png"), 1, 8);  // another texture
    batch->addChild(Node::create(), 1, 9);               // not a sprite
    batch->addChild(Sprite::create());                   // no texture at all
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(batch->getChildByTag(8), nullptr);
    EXPECT_EQ(batch->getChildByTag(9), nullptr);

    // A child cannot switch to a frame of another texture either.
    Texture2D* other = TextureCache::getInstance()->addImage("spark.png");
    SpriteFrame* foreign = SpriteFrame::createWithTexture(other, Rect(0, 0, 8, 8));
    auto* apple = static_cast<Sprite*>(batch->getChildByTag(7));
    SpriteFrame* before = apple->getSpriteFrame();
    apple->setSpriteFrame(foreign);
    EXPECT_EQ(apple->getSpriteFrame(), before);

    // The children's quads go out back to back on the batch's texture.
    RecordingRenderer r;
    scene->visit(&r, AffineTransform::identity(), true);
    ASSERT_EQ(r.calls.size(), 2u);
    for (const auto& c : r.calls) {
        EXPECT_EQ(c.kind, RecordingRenderer::Kind::Quad);
        EXPECT_EQ(c.texture, batch->getTexture());
    }
}

TEST_F(GfxTest, BatchTakesFramesWhoseTextureWasDroppedAndReloaded) {
    ASSERT_TRUE(loadSheet());
    Texture2D* first = TextureCache::getInstance()->getTextureForKey("tiny_sheet.png");
    // The frames still hold the first copy; the batch gets a fresh one.
    TextureCache::getInstance()->removeAllTextures();
    SpriteBatchNode* batch = SpriteBatchNode::create("tiny_sheet.png");
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->getTexture(), first);
    batch->addChild(Sprite::createWithSpriteFrameName("apple.png"));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}
