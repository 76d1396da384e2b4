// The cascade pass on lines that falling pieces form: which piece of the line
// becomes the special (scan order: bottom row first, left to right), what the
// pass scores, and the quiet pass that ends the move.
//
// Each board clears a short line of 5s under a 0 so that the 0 falls into
// place; the filler (1..4) never repeats next to itself and never matches 0 or 5.
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"
#include "resolve/ResolveState.h"

namespace {

struct CascadeCase {
    const char* name;
    std::vector<std::string> rows;  // '0', '5', 'U' as pieces; '.' filler
    int sr, sc, tr, tc;             // the swap
    int wr, wc;                     // the piece (by its starting cell) that ends special
    int made;                       // its type
    int score;                      // after the board is still
};

std::string cascadeBoard(const std::vector<std::string>& rows) {
    std::string out;
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            out += ch == '.' ? std::to_string(1 + (r + 2 * c) % 4) : std::string(1, ch);
            out += c + 1 < int(rows[r].size()) ? " " : "\n";
        }
    }
    return out;
}

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(Cascade, SpecialLandsWhereTheScanOrderPutsIt) {
    eng::setLogQuiet(true);
    const CascadeCase& c = GetParam();
    LevelPlan plan;
    plan.rows = int(c.rows.size());
    plan.cols = int(c.rows[0].size());
    LevelHarness h;
    LevelHarness::Options o = levelOptions(std::string("cascade_") + c.name, plan, "");
    o.layout = cascadeBoard(c.rows);
    ASSERT_TRUE(h.start(o)) << h.error();
    SpriteEx* winner = h.pieceAt(c.wr, c.wc);
    SpriteEx* corner = h.pieceAt(plan.rows - 1, 0);  // the universal piece that keeps a move possible
    ASSERT_NE(winner, nullptr);
    const int moves = h.session().left();
    h.drag(c.sr, c.sc, c.tr, c.tc);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    ASSERT_EQ(h.session().left(), moves - 1);
    EXPECT_EQ(winner->getType(), c.made);
    EXPECT_TRUE(winner->isVisible());
    EXPECT_GE(winner->getTag(), 0);
    // No other special was left behind by the earlier holders of the line.
    int specials = 0;
    for (int r = 0; r < plan.rows; ++r)
        for (int col = 0; col < plan.cols; ++col)
            if (SpriteEx* p = h.pieceAt(r, col); p && p != corner && p->getType() == c.made) ++specials;
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(h.session().score(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Lines, Cascade,
                         ::testing::Values(
                             // A vertical four: a vertical blaster on its top piece.
                             CascadeCase{"vertical4",
                                         {"..0..", "..0..", "..5..", "..5..", "...5.", "..0..", "U.0.."},
                                         4,
                                         3,
                                         4,
                                         2,
                                         0,
                                         2,
                                         18,
                                         90 + 3 * 30 + 320},
                             // A horizontal four: a horizontal blaster on its right-most piece.
                             CascadeCase{"horizontal4",
                                         {"..0..", "..5..", "..5..", "00.0.", "..5..", "U...."},
                                         4,
                                         2,
                                         3,
                                         2,
                                         3,
                                         3,
                                         12,
                                         90 + 3 * 30 + 320},
                             // Five across: the universal piece stays on the left-most, since the
                             // later members' cells are used up.
                             CascadeCase{"horizontal5",
                                         {"..0..", "..5..", "..5..", "00.00", "..5..", "U...."},
                                         4,
                                         2,
                                         3,
                                         2,
                                         3,
                                         0,
                                         kTypeUniversal,
                                         90 + 4 * 30 + 650},
                             // An L: a bomb on the crossing piece, the only one with two arms.
                             CascadeCase{"L",
                                         {"..0..", "..5..", "..5..", "00.5.", "..0..", "U.0.."},
                                         3,
                                         3,
                                         3,
                                         2,
                                         0,
                                         2,
                                         6,
                                         90 + 4 * 30 + 450}),
                         [](const ::testing::TestParamInfo<CascadeCase>& i) {
                             return std::string(i.param.name);
                         });

// A pass over a still board without lines clears nothing and ends the move once.
TEST(CascadeQuiet, PassWithoutLinesSchedulesTheMoveEndOnce) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    LevelHarness h;
    LevelHarness::Options o = levelOptions("cascade_quiet", plan, "");
    o.layout = cascadeBoard({".....", ".....", ".....", ".....", "U...."});
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    const std::string before = h.boardString();
    g->touchLocked = true;
    g->secondCombine(0);
    EXPECT_TRUE(g->isScheduled(&GameScene::dealDeay));
    EXPECT_FALSE(g->isScheduled(&GameScene::dealDsy));
    EXPECT_TRUE(g->clearSet.empty());
    eng::Headless::step(2);
    EXPECT_FALSE(g->isScheduled(&GameScene::dealDeay));
    EXPECT_FALSE(session(g).touchLocked());  // the move end found a move and unlocked
    EXPECT_EQ(h.boardString(), before);
    EXPECT_EQ(session(g).score(), 0);
}

// With one colour every refill deals new lines, so the cascade would never
// end by itself and touches would stay locked. Past its bound the move ends
// with the lines on the board, one line says so, and touches come back.
TEST(CascadeBound, ARefillThatDealsLinesForEverEndsTheMove) {
    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    eng::setLogCapture(&lines);
    LevelPlan plan;
    plan.rows = 5;
    plan.cols = 5;
    plan.spawn = "";  // no spawn list: new pieces come in at the top of every column
    LevelHarness h;
    ASSERT_TRUE(
        h.start(levelOptions("endless", plan, cascadeBoard({"..0..", "..0..", ".0...", ".....", "....."}))))
        << h.error();
    GameScene* g = h.scene();
    g->colourCount = 1;
    const int moves = session(g).left();
    h.drag(2, 1, 2, 2);
    const Rest rested = h.stepUntilIdle(60 * 600);
    eng::setLogCapture(nullptr);
    ASSERT_EQ(rested, Rest::Idle) << "the cascade never ended";
    EXPECT_FALSE(session(g).touchLocked());
    EXPECT_EQ(session(g).left(), moves - 1);
    int said = 0;
    for (const std::string& l : lines) said += l.rfind("cascade:", 0) == 0;
    EXPECT_EQ(said, 1) << h.boardString();
}

// A bomb that has blasted once waits for the next pass to blast again. Past
// the bound that pass must still come: a bomb left waiting stays a special,
// and the end-of-level bonus, which fires every special on the board, would
// fire it for ever (three colours, as level 38 has, can reach the bound in
// the bonus).
TEST(CascadeBound, ABombWaitingForItsSecondBlastStillBlastsPastTheBound) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    const std::string layout = fillerBoard({{".", ".", ".", ".", "."},
                                            {".", ".", ".", ".", "."},
                                            {".", ".", "0B", ".", "."},
                                            {".", ".", ".", ".", "."},
                                            {".", ".", ".", ".", "."}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("bomb_bound", plan, layout))) << h.error();
    GameScene* g = h.scene();
    SpriteEx* bomb = h.pieceAt(2, 2);
    ASSERT_TRUE(bomb && typeKind(bomb->getType()) == 1) << h.boardString();
    bomb->sethaveBomb(true);
    g->touchLocked = true;
    g->resolveState().cascadePasses = 60;
    g->secondCombine(0);
    EXPECT_FALSE(bomb->gethaveBomb()) << "the second blast did not come";
    EXPECT_TRUE(g->isScheduled(&GameScene::dealDsy));
    EXPECT_FALSE(g->isScheduled(&GameScene::dealDeay));
    EXPECT_EQ(h.stepUntilIdle(60 * 60), Rest::Idle);
}

}  // namespace
