// Clearing: boxes, ice, nets and fixed blockers next to and under matches,
// and the effect-hit and beam-flush rules on chosen cells.
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

const std::vector<std::string> kEmptyRow(6, ".");

class Clearing : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogQuiet(true); }
    void start(const std::string& name, LevelPlan plan, std::vector<std::vector<std::string>> rows) {
        plan.rows = int(rows.size());
        plan.cols = int(rows[0].size());
        ASSERT_TRUE(h.start(levelOptions(name, plan, fillerBoard(rows)))) << h.error();
        g = h.scene();
    }
    int tag(int r, int c) const { return c + r * g->maxCol; }
    LevelHarness h;
    GameScene* g = nullptr;
};

TEST_F(Clearing, BoxesNextToAMatchLoseOneLifeHoweverManyPiecesTouchThem) {
    LevelPlan plan;
    plan.boxes3 = cells({{4, 4}});
    plan.boxes1 = cells({{2, 3}});
    // An L through (3,3): (3,4) and (4,3) both touch the metal box; the new
    // bomb on (3,3) touches the carton box above it.
    start("box_once", plan,
          {kEmptyRow,
           kEmptyRow,
           {".", ".", ".", "#1", ".", "."},
           {".", ".", "0", ".", "0", "0"},
           {".", ".", ".", "0", "#3", "."},
           {".", ".", ".", "0", ".", "."}});
    SpriteEx* carton = h.obstacleAt(2, 3);
    ASSERT_NE(carton, nullptr);
    h.drag(3, 2, 3, 3);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(h.obstacleAt(4, 4)->getbarrierLifeSef(), 2);
    EXPECT_EQ(carton->getbarrierLifeSef(), 0);
    EXPECT_EQ(carton->getBarrierIce(), 0);
    EXPECT_TRUE(g->pieceArray->containsObject(carton));
    EXPECT_EQ(session(g).score(), 450 + 200);  // the bomb, then the broken box; damage scores nothing

    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    // The broken box's sprite was recycled: no obstacle stands there any more.
    EXPECT_EQ(h.obstacleAt(2, 3), nullptr);
    EXPECT_NE(carton->getTag(), 2 * 6 + 3 + 200);
    EXPECT_EQ(h.obstacleAt(4, 4)->getbarrierLifeSef(), 2);
}

TEST_F(Clearing, NettedFruitInAMatchStaysFreeAndScoresTheNet) {
    LevelPlan plan;
    plan.nets = cells({{3, 4}});
    start("net", plan,
          {kEmptyRow,
           kEmptyRow,
           kEmptyRow,
           {".", ".", "0", ".", "0N", "."},
           {".", ".", ".", "0", ".", "."},
           kEmptyRow});
    ASSERT_NE(h.obstacleAt(3, 4), nullptr);
    // While netted, the cell is worth the net's 200 (a plain fruit's is 90).
    EXPECT_EQ(g->getBackScore(3, 4, false), 200);
    EXPECT_EQ(g->getBackScore(3, 4, true), 200);
    h.drag(4, 3, 3, 3);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(session(g).score(), 90 + 200);
    EXPECT_EQ(h.obstacleAt(3, 4), nullptr);
    SpriteEx* freed = h.pieceAt(3, 4);
    ASSERT_NE(freed, nullptr);
    EXPECT_TRUE(freed->isVisible());
    EXPECT_FALSE(freed->getBothBarrAndCustom());
    EXPECT_EQ(freed->getChildByTag(3), nullptr);
    EXPECT_EQ(freed->getBarrierIce(), 0);
    EXPECT_TRUE(g->pieceArray->containsObject(freed));

    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    // Free now: it can be swapped (no line, so it plays back).
    SpriteEx* same = h.pieceAt(3, 4);
    ASSERT_EQ(same, freed);
    h.drag(3, 4, 3, 5);
    eng::Headless::step(6);
    EXPECT_EQ(h.pieceAt(3, 5), freed);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.pieceAt(3, 4), freed);
}

TEST_F(Clearing, TwoLayerIceLosesALayerPerClearAndScoresWhenGone) {
    LevelPlan plan;
    plan.ice2 = cells({{5, 3}});
    start("ice", plan,
          {kEmptyRow,
           kEmptyRow,
           kEmptyRow,
           kEmptyRow,
           {".", ".", ".", "0", ".", "."},
           {".", "0", "0", ".", ".", "."}});
    ASSERT_NE(h.iceAt(5, 3), nullptr);
    h.drag(4, 3, 5, 3);
    eng::Headless::step(kSwapFrames);
    ASSERT_NE(h.iceAt(5, 3), nullptr);
    EXPECT_EQ(h.iceAt(5, 3)->geticeLifeSef(), 0);
    EXPECT_EQ(session(g).score(), 90);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);

    // A sweep clears whatever fell onto the cell, and the last ice layer with it.
    ASSERT_NE(h.pieceAt(5, 3), nullptr);
    g->stepScore = 0;
    g->dealSpecialFruit(tag(5, 3), 2, -1, -1, -1, -1);
    EXPECT_EQ(h.iceAt(5, 3), nullptr);
    EXPECT_EQ(session(g).score(), 90 + 200 + 30);
    EXPECT_EQ(g->stepScore, 200 + 30);
}

TEST_F(Clearing, FixedBlockerIsNeverDamaged) {
    LevelPlan plan;
    plan.fixed = cells({{4, 3}});
    start("fixed", plan,
          {kEmptyRow,
           kEmptyRow,
           {".", ".", ".", "0", ".", "."},
           {".", ".", "0", ".", "0", "."},
           {".", ".", ".", "X", ".", "."},
           kEmptyRow});
    h.drag(2, 3, 3, 3);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(session(g).score(), 90);
    g->dealSpecialFruit(tag(4, 3), 2, -1, -1, -1, -1);
    ASSERT_NE(h.obstacleAt(4, 3), nullptr);
    EXPECT_EQ(h.obstacleAt(4, 3)->getbarrierLifeSef(), -1);
    EXPECT_EQ(h.obstacleAt(4, 3)->getBarrierIce(), 2);
    EXPECT_EQ(session(g).score(), 90);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.obstacleAt(4, 3)->getbarrierLifeSef(), -1);
}

// The effect hit on single cells of a still board, one rule per cell.
TEST_F(Clearing, EffectHitRulesPerCell) {
    LevelPlan plan;
    plan.boxes2 = cells({{0, 0}, {2, 1}, {1, 3}});
    plan.boxes1 = cells({{0, 2}});
    plan.nets = cells({{0, 4}});
    start("effect", plan,
          {{"#2", ".", "#1", ".", "0N", "."},
           {".", ".", ".", "#2", ".", "."},
           {".", "#2", ".", ".", ".", "."},
           {".", ".", ".", ".", ".", "J1"},
           kEmptyRow,
           kEmptyRow});
    struct Step {
        const char* what;
        int row, col, direction, scoreGain;
    };
    // A wooden box swept shows 200 but scores nothing; a carton box breaks for
    // 200; a net is freed for 200; a plain piece goes for 30.
    const Step steps[] = {
        {"wooden box", 0, 0, 2, 0},
        {"carton box", 0, 2, 2, 200},
        {"net", 0, 4, 2, 200},
        {"juice box stays", 3, 5, 2, 0},
    };
    for (const Step& s : steps) {
        const int before = session(g).score();
        g->dealSpecialFruit(tag(s.row, s.col), s.direction, -1, -1, -1, -1);
        EXPECT_EQ(session(g).score() - before, s.scoreGain) << s.what;
    }
    EXPECT_EQ(h.obstacleAt(0, 0)->getbarrierLifeSef(), 1);
    EXPECT_EQ(h.obstacleAt(0, 2)->getbarrierLifeSef(), 0);
    EXPECT_EQ(g->effectSet.count({0, 2, nullptr}), 1u);
    ASSERT_NE(h.pieceAt(0, 4), nullptr);
    EXPECT_EQ(g->effectSet.count({0, 4, nullptr}), 1u);
    EXPECT_TRUE(h.pieceAt(3, 5)->isVisible());

    // A row sweep passes damage up and down only: (1,1) hits the box below
    // it at (2,1); the box at (1,3) beside (1,2) is left alone.
    const int before = session(g).score();
    g->dealSpecialFruit(tag(1, 2), 2, -1, -1, -1, -1);
    g->dealSpecialFruit(tag(1, 1), 2, -1, -1, -1, -1);
    EXPECT_EQ(session(g).score() - before, 60);
    EXPECT_FALSE(h.pieceAt(1, 1)->isVisible());
    EXPECT_EQ(h.obstacleAt(2, 1)->getbarrierLifeSef(), 1);
    EXPECT_EQ(h.obstacleAt(1, 3)->getbarrierLifeSef(), 2);
    // A column sweep passes it left and right: (1,4) hits (1,3).
    g->dealSpecialFruit(tag(1, 4), 1, -1, -1, -1, -1);
    EXPECT_EQ(h.obstacleAt(1, 3)->getbarrierLifeSef(), 1);
}

TEST_F(Clearing, EffectSparesPendingPiecesButNotAStaleMark) {
    LevelPlan plan;
    start("effect_marks", plan, {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow});
    SpriteEx* bomb = h.pieceAt(2, 2);
    bomb->sethaveBomb(true);
    SpriteEx* kept = h.pieceAt(2, 3);
    kept->setSpriteFrameEx("fruit1_hSprint.png", 12);
    kept->setSpecial(true);
    SpriteEx* stale = h.pieceAt(2, 4);  // a plain fruit still marked special
    stale->setSpecial(true);
    const int before = session(g).score();
    for (int c = 2; c <= 4; ++c) g->dealSpecialFruit(tag(2, c), 2, -1, -1, -1, -1);
    EXPECT_TRUE(bomb->isVisible());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FALSE(stale->isVisible());
    EXPECT_EQ(session(g).score() - before, 30);
}

TEST_F(Clearing, FiveSecondsMarkerGivesTimeOnlyWhilePlayGoesOn) {
    LevelPlan plan;
    plan.moves = "1";  // counts seconds
    start("fives", plan, {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow});
    SpriteEx* a = h.pieceAt(1, 1);
    SpriteEx* b = h.pieceAt(1, 4);
    a->add5s();
    b->add5s();
    const int t0 = session(g).left();
    g->dealSpecialFruit(tag(1, 1), 2, -1, -1, -1, -1);
    EXPECT_EQ(session(g).left(), t0 + 5);
    EXPECT_EQ(a->getChildByTag(4), nullptr);
    g->goalReached = true;
    g->dealSpecialFruit(tag(1, 4), 2, -1, -1, -1, -1);
    EXPECT_EQ(session(g).left(), t0 + 5);
    EXPECT_EQ(b->getChildByTag(4), nullptr);
}

TEST_F(Clearing, BeamFlushDamagesABoxOncePerPiece) {
    LevelPlan plan;
    plan.boxes3 = cells({{2, 2}});
    start("flush", plan,
          {kEmptyRow, kEmptyRow, {".", ".", "#3", ".", ".", "."}, kEmptyRow, kEmptyRow, kEmptyRow});
    g->effectSet.insert({2, 1, h.pieceAt(2, 1)});
    g->effectSet.insert({2, 3, h.pieceAt(2, 3)});
    g->removeU(nullptr);
    EXPECT_EQ(h.obstacleAt(2, 2)->getbarrierLifeSef(), 1);
    EXPECT_FALSE(h.pieceAt(2, 1)->isVisible());
    EXPECT_EQ(session(g).score(), 60);
    // A second beam finds them hidden and counts nothing again.
    g->removeU(nullptr);
    EXPECT_EQ(session(g).score(), 60);
}

// A bomb's square hits its own boxes directly; its edge pieces pass damage
// only to boxes just outside it.
TEST_F(Clearing, BombEdgePassesDamageOutwardOnly) {
    LevelPlan plan;
    plan.boxes3 = cells({{0, 3}, {2, 2}});
    start("bomb_edge", plan,
          {{".", ".", ".", "#3", ".", "."},
           kEmptyRow,
           {".", ".", "#3", ".", ".", "."},
           kEmptyRow,
           kEmptyRow,
           kEmptyRow});
    // Square rows 1..3, columns 2..4 around (2,3); the fourth bound as the
    // blast passes it.
    g->dealSpecialFruit(tag(1, 3), 3, 1, 3, 2, 3);
    EXPECT_EQ(h.obstacleAt(0, 3)->getbarrierLifeSef(), 2);
    g->dealSpecialFruit(tag(2, 3), 3, 1, 3, 2, 3);
    EXPECT_EQ(h.obstacleAt(2, 2)->getbarrierLifeSef(), 3);
}

}  // namespace

namespace {

// A juice box swaps like a piece, but only the fruit it trades places with
// can make the line; a juice box is never part of one.
TEST_F(Clearing, JuiceBoxSwapStandsOnlyThroughTheFruit) {
    LevelPlan plan;
    start("juice", plan,
          {kEmptyRow,
           kEmptyRow,
           {".", ".", ".", "0", ".", "."},
           {".", ".", "0", "J1", "0", "."},
           {".", ".", "J2", ".", ".", "."},
           kEmptyRow});
    const int moves = session(g).left();
    h.drag(4, 2, 3, 2);  // the juice box into row 3: no line through it
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(session(g).left(), moves);
    EXPECT_EQ(h.pieceAt(4, 2)->getType(), kTypeJuice2);

    h.drag(2, 3, 3, 3);  // the fruit above comes down into the line
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(session(g).left(), moves - 1);
    EXPECT_EQ(session(g).score(), 90);
    ASSERT_NE(h.pieceAt(2, 3), nullptr);
    EXPECT_EQ(h.pieceAt(2, 3)->getType(), kTypeJuice1);
    EXPECT_TRUE(h.pieceAt(2, 3)->isVisible());
}

}  // namespace
