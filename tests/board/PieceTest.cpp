// Board pieces on a live board: countdown ticks, the shimmer, the touch
// rectangle, and the session's reshuffle hand-over.
#include <gtest/gtest.h>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "support/LevelHarness.h"

namespace {

// Starts a level in LevelHarness, puts chosen pieces or flags in place, and reads the result back
// from the scene graph, the piece or the session view. The countdown test calls the piece directly
// and steps no frames of its own; the reshuffle test sets the scene's flags and lets frames run
// until the board rests. This helper turns a null node, a node that is no sprite or a sprite
// without a frame into an empty name, so a comparison fails instead of crashing.
std::string frameOf(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
}

// Level 9 counts seconds and starts with countdown fruits at (2, 2) and (5, 5).
TEST(Piece, CountdownReachingZeroEndsTheLevelInTheSameCall) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(9)) << h.error();
    GameScene* g = h.scene();
    ASSERT_FALSE(session(g).countsMoves());
    // The clock must be running here, or the check at the end that it has stopped would prove
    // nothing.
    ASSERT_TRUE(g->isScheduled(&GameScene::timeCutDown));
    SpriteEx* fruit = h.pieceAt(2, 2);
    ASSERT_NE(fruit, nullptr);
    // Two steps from the end: 2 to 1 must leave the level running, 1 to 0 must end it.
    fruit->setisLife(2);
    fruit->setStep();
    EXPECT_EQ(fruit->getisLife(), 1);
    EXPECT_EQ(frameOf(fruit->getChildByTag(1)), "Num1.png");
    EXPECT_FALSE(session(g).over());
    fruit->setStep();
    EXPECT_EQ(fruit->getisLife(), 0);
    EXPECT_EQ(frameOf(fruit->getChildByTag(1)), "Num0.png");
    EXPECT_TRUE(session(g).over());
    EXPECT_FALSE(g->isScheduled(&GameScene::timeCutDown));
}

TEST(Piece, ShimmerFramesAndTouchRectangle) {
    eng::setLogQuiet(true);
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 11;
    o.levelFile = fixturePath("levels/plain5x5.xml");
    o.layout = "0B 1V ? ? ?\n? ? ? ? ?\n? ? 3C12 ? U";
    ASSERT_TRUE(h.start(o)) << h.error();
    EXPECT_EQ(h.boardString().substr(0, 6), "0B 1V ");

    auto* shimmer = dynamic_cast<eng::RepeatForever*>(h.pieceAt(0, 0)->getActionByTag(200));
    ASSERT_NE(shimmer, nullptr);
    auto* animate = dynamic_cast<eng::Animate*>(shimmer->getInnerAction());
    ASSERT_NE(animate, nullptr);
    std::vector<std::string> names;
    // The second frame comes twice, so the endless repeat swings 1, 2, 3, 2, 1 without a jump from
    // 3 back to 1.
    for (eng::SpriteFrame* f : animate->getAnimation()->getFrames()) names.push_back(f->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"fruit1_blow.png", "fruit1_blow2.png", "fruit1_blow3.png",
                                               "fruit1_blow2.png"}));
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.2f);

    SpriteEx* countdown = h.pieceAt(2, 2);
    EXPECT_EQ(countdown->getType(), 27);
    EXPECT_EQ(countdown->getisLife(), 12);
    EXPECT_EQ(h.pieceAt(2, 4)->getType(), -105);

    GameScene* g = h.scene();
    const eng::Rect r = h.pieceAt(1, 3)->getRect();
    EXPECT_FLOAT_EQ(r.getMinX(), g->boardOriginX + 52 * 3);
    // Rows go down from the origin, which is level with the middle of row 0: the bottom of row 1
    // lies 52 + 26 = 78 below it.
    EXPECT_FLOAT_EQ(r.getMinY(), g->boardOriginY - (52 * 1 + 26));
    EXPECT_FLOAT_EQ(r.size.width, 52);
    EXPECT_TRUE(r.containsPoint(h.cellCenter(1, 3)));
    EXPECT_FALSE(r.containsPoint(h.cellCenter(1, 4)));

    EXPECT_EQ(SpriteEx::createSpriteEx("no-such-frame.png", 0, 0, 0, 0), nullptr);
}

// When a reshuffle leaves a ready line, the cascade pass clears it before
// touches are unlocked again.
TEST(Piece, ReshuffleCycleClearsReadyLinesBeforePlayResumes) {
    eng::setLogQuiet(true);
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 11;
    o.levelFile = fixturePath("levels/plain5x5.xml");
    o.layout = "0 1 0 2 3\n4 0 2 3 4\n1 2 3 4 1\n2 3 4 1 2\n3 4 1 2 3";
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    // Stand in for a reshuffle that has just landed with a line of 2s in column 0.
    for (int r = 0; r < 3; ++r) h.pieceAt(r, 0)->setSpriteFrameEx("fruit3.png", 2);
    // touchLocked stays set until the cascade has finished; scheduleUpdate below lets the next
    // frame act on these flags.
    g->touchLocked = true;
    g->hasMove = false;
    g->reshuffleDone = true;
    g->reshuffleCount = 0;
    g->scheduleUpdate();
    eng::Headless::step();
    EXPECT_TRUE(g->hasMove);
    EXPECT_TRUE(g->isScheduled(&GameScene::secondCombine));
    EXPECT_TRUE(session(g).touchLocked());
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_FALSE(session(g).touchLocked());
    EXPECT_GT(session(g).score(), 0);
    for (int r = 0; r < 3; ++r) {
        SpriteEx* p = h.pieceAt(r, 0);
        ASSERT_NE(p, nullptr) << r;  // refilled
    }
    // With one-character cells a row takes ten characters, separators included, so offsets 0, 10
    // and 20 are column 0 of the first three rows.
    EXPECT_NE(h.boardString().substr(0, 1) + h.boardString().substr(10, 1) + h.boardString().substr(20, 1),
              "222");
}

}  // namespace
