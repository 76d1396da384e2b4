// Swaps through real touches: which ones stand, which play back, and what a
// played-back swap leaves behind.
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

// No line anywhere; (3,2) down onto (4,2) makes four in row 4.
const char* kBoard =
    "0 1 2 3 4\n"
    "1 2 3 4 0\n"
    "2 3 4 0 1\n"
    "3 4 0 1 2\n"
    "0 0 1 0 3\n";

class SwapInput : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        LevelPlan plan;
        plan.boxes3 = "";
        ASSERT_TRUE(h.start(levelOptions("swap", plan, kBoard))) << h.error();
        before = h.boardString();
        moves = h.session().left();
    }
    LevelHarness h;
    std::string before;
    int moves = 0;
};

TEST_F(SwapInput, SwapWithoutLinePlaysBackWithoutUsingAMove) {
    h.drag(0, 0, 0, 1);
    eng::Headless::step(6);
    // Mid-way: the two pieces have exchanged cells and the board is locked.
    EXPECT_TRUE(h.session().touchLocked());
    EXPECT_EQ(h.pieceAt(0, 0)->getType(), 1);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.boardString(), before);
    EXPECT_EQ(h.session().left(), moves);
    EXPECT_EQ(h.session().score(), 0);
    EXPECT_EQ(countOf(playedCues(), "sound/020.mp3"), 1);
    EXPECT_EQ(h.scene()->firstTag, -500);
    // Each piece stands on its own cell again.
    SpriteEx* p = h.pieceAt(0, 1);
    EXPECT_FLOAT_EQ(p->getPositionX(), h.scene()->boardOriginX + 52 * 1 + 26);
}

// The selection frame leaves with the swap: once a played-back swap has
// given the touches back, no frame is left on the first cell, for a drag or
// for two taps.
TEST_F(SwapInput, PlayedBackSwapLeavesNoSelectionFrame) {
    eng::Node* frame = h.scene()->boardBatch->getChildByTag(-602);
    ASSERT_NE(frame, nullptr);
    for (bool byTaps : {false, true}) {
        SCOPED_TRACE(byTaps ? "taps" : "drag");
        if (byTaps) {
            h.tap(0, 0);
            h.tap(0, 1);
        } else {
            h.drag(0, 0, 0, 1);
        }
        ASSERT_TRUE(eng::Headless::stepUntil([&] { return !h.session().touchLocked(); }, 60));
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(h.boardString(), before);
    }
}

TEST_F(SwapInput, TapsThatAreNotNeighboursSwapNothing) {
    struct Case {
        const char* what;
        int r1, c1, r2, c2;
    };
    const Case cases[] = {
        {"two cells apart", 4, 0, 4, 2},
        {"the same piece twice", 4, 1, 4, 1},
        {"diagonal neighbours", 3, 1, 4, 2},
    };
    for (const Case& c : cases) {
        h.tap(c.r1, c.c1);
        h.tap(c.r2, c.c2);
        eng::Headless::step(20);
        EXPECT_FALSE(h.session().touchLocked()) << c.what;
        EXPECT_EQ(h.scene()->touchCount, 0) << c.what;
        EXPECT_EQ(h.boardString(), before) << c.what;
    }
    // The selection has ended: the next tap selects afresh, and a neighbour
    // tapped after it makes the move.
    h.tap(3, 2);
    h.tap(4, 2);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(h.session().left(), moves - 1);
}

TEST_F(SwapInput, DragOntoDiagonalDoesNothingAndOntoNeighbourMoves) {
    h.drag(3, 1, 4, 2);
    eng::Headless::step(20);
    EXPECT_FALSE(h.session().touchLocked());
    EXPECT_EQ(h.boardString(), before);

    h.drag(3, 2, 4, 2);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(h.session().left(), moves - 1);
    // Four in a row through the moved piece: a vertical line blaster there.
    ASSERT_NE(h.pieceAt(4, 2), nullptr);
    EXPECT_EQ(h.pieceAt(4, 2)->getType(), 18 + 0);
}

TEST_F(SwapInput, TouchesAreIgnoredWhileLocked) {
    h.drag(3, 2, 4, 2);
    eng::Headless::step(2);
    ASSERT_TRUE(h.session().touchLocked());
    h.drag(0, 0, 0, 1);  // arrives mid-move: must not start a second swap
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.session().left(), moves - 1);
}

}  // namespace

// Boxes and netted fruits live in the obstacle layer: nothing drags onto them.
TEST(SwapInputObstacles, DragOntoBoxOrNetDoesNothing) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    plan.boxes2 = cells({{2, 2}});
    plan.nets = cells({{1, 1}});
    LevelHarness h;
    const char* board =
        "0 1 2 3 4\n"
        "1 2N 3 4 0\n"
        "2 3 #2 0 1\n"
        "3 4 0 1 2\n"
        "0 0 1 0 3\n";
    ASSERT_TRUE(h.start(levelOptions("swapbox", plan, board))) << h.error();
    const std::string before = h.boardString();
    h.drag(2, 1, 2, 2);
    eng::Headless::step(20);
    h.drag(1, 0, 1, 1);
    eng::Headless::step(20);
    EXPECT_FALSE(h.session().touchLocked());
    EXPECT_EQ(h.boardString(), before);
    EXPECT_EQ(h.session().score(), 0);
}

namespace {

// A move that stands in a level counting seconds brings the next
// five-seconds piece closer; a level counting moves never arms one.
TEST(SwapInputFiveSeconds, MovesThatStandCountDownTheOdds) {
    eng::setLogQuiet(true);
    struct Case {
        const char* what;
        const char* continal;
        int odds;
    };
    const Case cases[] = {{"counts seconds", "1", 4}, {"counts moves", "0", 5}};
    for (const Case& c : cases) {
        LevelPlan plan;
        plan.moves = c.continal;
        LevelHarness h;
        ASSERT_TRUE(h.start(levelOptions(std::string("odds") + c.continal, plan, kBoard))) << h.error();
        GameScene* g = h.scene();
        h.drag(0, 0, 0, 1);  // played back: not a move
        ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
        EXPECT_EQ(g->fiveSecondsOdds, 5) << c.what;
        h.drag(3, 2, 4, 2);
        eng::Headless::step(kSwapFrames);
        EXPECT_EQ(g->fiveSecondsOdds, c.odds) << c.what;
        EXPECT_TRUE(g->fiveSecondsGiven) << c.what;
        ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    }
}

// At one the odds start again, and the next refill may deal the piece.
TEST(SwapInputFiveSeconds, OddsOfOneRearmTheFiveSecondsPiece) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    plan.moves = "1";
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("odds_rearm", plan, kBoard))) << h.error();
    GameScene* g = h.scene();
    g->fiveSecondsOdds = 1;
    h.drag(3, 2, 4, 2);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(g->fiveSecondsOdds, 5);
    EXPECT_FALSE(g->fiveSecondsGiven);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
}

}  // namespace

namespace {

// With a prop armed, a touch goes to the prop and never selects or swaps:
// pieces, boxes and netted fruits can take it, a juice box cannot.
TEST(SwapInputProps, ArmedPropTakesTheTouchedCell) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    plan.boxes2 = cells({{2, 2}});
    plan.nets = cells({{1, 1}});
    LevelHarness h;
    const char* board =
        "0 1 2 3 4\n"
        "1 2N 3 4 0\n"
        "2 3 #2 0 1\n"
        "3 4 0 1 J1\n"
        "0 0 1 0 3\n";
    ASSERT_TRUE(h.start(levelOptions("props", plan, board))) << h.error();
    GameScene* g = h.scene();
    const int w = g->maxCol;
    struct Case {
        const char* what;
        int row, col, firstTag;
    };
    const Case cases[] = {
        {"a piece", 4, 1, 1 + 4 * w},
        {"a box", 2, 2, 2 + 2 * w + 200},
        {"a netted fruit", 1, 1, 1 + 1 * w + 200},
        {"a juice box is refused", 3, 4, -7},
    };
    for (const Case& c : cases) {
        g->propArmed = true;
        g->propTouchTaken = false;
        g->firstTag = -7;
        h.tap(c.row, c.col);
        EXPECT_EQ(g->firstTag, c.firstTag) << c.what;
        EXPECT_EQ(g->touchCount, 0) << c.what;
        EXPECT_FALSE(session(g).touchLocked()) << c.what;
    }
    g->propArmed = false;
    EXPECT_EQ(session(g).left(), 20);
}

}  // namespace
