// Every match shape a swap can make: the special it earns, on which cell,
// the points it scores at once and its cue. Colour 0 makes the shape; the
// filler never repeats a colour next to itself, so nothing else matches.
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

// '0' a piece of colour 0, 'S' the colour-0 piece that is swapped into 'T',
// 'B' a colour-0 bomb, 'C' a colour-0 countdown fruit at 12, anything else
// filler (1..5, never equal to a neighbour).
std::string shapeBoard(const std::vector<std::string>& pic) {
    std::string out;
    for (int r = 0; r < int(pic.size()); ++r) {
        for (int c = 0; c < int(pic[r].size()); ++c) {
            char ch = pic[r][c];
            if (ch == '0' || ch == 'S')
                out += "0";
            else if (ch == 'B')
                out += "0B";
            else if (ch == 'C')
                out += "0C12";
            else
                out += std::to_string(1 + (2 * r + c) % 5);
            out += c + 1 < int(pic[r].size()) ? " " : "\n";
        }
    }
    return out;
}

struct ShapeCase {
    const char* name;
    std::vector<std::string> pic;
    int sr, sc;       // source of the swap
    int made;         // type left on the target cell (3, 3); -1: nothing stays
    int points;       // score right after the swap
    const char* cue;  // package file of the cue played
};

class MatchShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MatchShapes, MakesTheRightSpecialOnTheMovedCell) {
    eng::setLogQuiet(true);
    const ShapeCase& c = GetParam();
    LevelPlan plan;
    plan.rows = plan.cols = 7;
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions(std::string("shape_") + c.name, plan, shapeBoard(c.pic)))) << h.error();

    h.drag(c.sr, c.sc, 3, 3);
    eng::Headless::step(kSwapFrames);
    GameScene* g = h.scene();
    EXPECT_EQ(session(g).score(), c.points);
    EXPECT_EQ(g->stepScore, c.points);
    EXPECT_EQ(countOf(playedCues(), c.cue), 1);

    SpriteEx* t = h.pieceAt(3, 3);
    ASSERT_NE(t, nullptr);
    int hiddenShape = 0, shapeCells = 0;
    for (int r = 0; r < 7; ++r) {
        for (int col = 0; col < 7; ++col) {
            const char ch = c.pic[r][col];
            if (ch != '0' && ch != 'T') continue;
            ++shapeCells;
            SpriteEx* p = h.pieceAt(r, col);
            if (p && !p->isVisible()) ++hiddenShape;
        }
    }
    if (c.made >= 0 || c.made == kTypeUniversal) {
        EXPECT_EQ(t->getType(), c.made);
        EXPECT_TRUE(t->isVisible());
        EXPECT_TRUE(t->getSpecial());
        EXPECT_EQ(hiddenShape, shapeCells - 1);
    } else {
        EXPECT_FALSE(t->isVisible());
        EXPECT_EQ(hiddenShape, shapeCells);
    }
    // The filler swapped out is untouched.
    ASSERT_NE(h.pieceAt(c.sr, c.sc), nullptr);
    EXPECT_TRUE(h.pieceAt(c.sr, c.sc)->isVisible());

    // The special stays after the board settles (refill is closed, so the
    // cascade cannot reach it).
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    if (c.made != -1) {
        SpriteEx* kept = nullptr;
        for (int r = 0; r < 7 && !kept; ++r)
            for (int col = 0; col < 7 && !kept; ++col)
                if (SpriteEx* p = h.pieceAt(r, col); p && p->getType() == c.made) kept = p;
        EXPECT_NE(kept, nullptr);
    }
}

const char* kThree = "sound/016.mp3";
const char* kFour = "sound/017.mp3";
const char* kFive = "sound/018.mp3";
const char* kFiveMore = "sound/019.mp3";

INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchShapes,
    ::testing::Values(ShapeCase{"row3",
                                {".......", ".......", ".......", "..0T0..", "...S...", ".......", "......."},
                                4,
                                3,
                                -1,
                                90,
                                kThree},
                      ShapeCase{"col3",
                                {".......", "...0...", "...0...", "..ST...", ".......", ".......", "......."},
                                3,
                                2,
                                -1,
                                90,
                                kThree},
                      // Four across: h = 3 makes the crossing (vertical) blaster.
                      ShapeCase{"row4",
                                {".......", ".......", ".......", ".00T0..", "...S...", ".......", "......."},
                                4,
                                3,
                                18,
                                320,
                                kFour},
                      ShapeCase{"col4",
                                {".......", "...0...", "...0...", "..ST...", "...0...", ".......", "......."},
                                3,
                                2,
                                12,
                                320,
                                kFour},
                      ShapeCase{"row5",
                                {".......", ".......", ".......", ".00T00.", "...S...", ".......", "......."},
                                4,
                                3,
                                kTypeUniversal,
                                650,
                                kFiveMore},
                      ShapeCase{"col5",
                                {".......", "...0...", "...0...", "..ST...", "...0...", "...0...", "......."},
                                3,
                                2,
                                kTypeUniversal,
                                650,
                                kFiveMore},
                      ShapeCase{"L",
                                {".......", ".......", ".......", "..ST00.", "...0...", "...0...", "......."},
                                3,
                                2,
                                6,
                                450,
                                kFive},
                      ShapeCase{"T",
                                {".......", "...0...", "...0...", "..0T00.", "...S...", ".......", "......."},
                                4,
                                3,
                                6,
                                450,
                                kFive},
                      ShapeCase{"cross",
                                {".......", "...0...", "...0...", "..ST00.", "...0...", ".......", "......."},
                                3,
                                2,
                                6,
                                450,
                                kFive},
                      // An arm of four with an arm of two: the universal piece.
                      ShapeCase{"long_T",
                                {".......", "...0...", "...0...", ".00T00.", "...S...", ".......", "......."},
                                4,
                                3,
                                kTypeUniversal,
                                650,
                                kFiveMore}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A bomb swapped into a special-earning shape keeps its looks, fires, and
// hands the new special to another member of the match, always as a bomb.
TEST(MatchShapesBomb, SwappedBombPassesTheSpecialOnAsABomb) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    plan.rows = plan.cols = 7;
    LevelHarness h;
    const std::string layout =
        shapeBoard({".......", ".......", ".......", "..BT00.", "...0...", "...0...", "......."});
    ASSERT_TRUE(h.start(levelOptions("shape_bomb", plan, layout))) << h.error();
    SpriteEx* bomb = h.pieceAt(3, 2);
    ASSERT_EQ(bomb->getType(), 6);
    const std::pair<int, int> members[] = {{3, 4}, {3, 5}, {4, 3}, {5, 3}};
    SpriteEx* pieces[4];
    for (int i = 0; i < 4; ++i) pieces[i] = h.pieceAt(members[i].first, members[i].second);

    h.drag(3, 2, 3, 3);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(bomb->getType(), 6);
    EXPECT_TRUE(bomb->gethaveBomb());
    EXPECT_TRUE(bomb->isVisible());
    int newBombs = 0;
    for (SpriteEx* p : pieces) {
        if (p->getType() == 6) {
            ++newBombs;
            EXPECT_TRUE(p->getSpecial());
        }
    }
    EXPECT_EQ(newBombs, 1);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
}

}  // namespace

namespace {

// A countdown fruit swapped into a blaster-making line becomes the blaster
// and stops counting down; its number goes with it.
TEST(MatchShapesCountdown, CountdownFruitThatBecomesASpecialLosesItsNumber) {
    eng::setLogQuiet(true);
    LevelPlan plan;
    plan.rows = plan.cols = 7;
    LevelHarness h;
    const std::string layout =
        shapeBoard({".......", ".......", ".......", ".00T0..", "...C...", ".......", "......."});
    ASSERT_TRUE(h.start(levelOptions("shape_countdown", plan, layout))) << h.error();
    SpriteEx* p = h.pieceAt(4, 3);
    ASSERT_EQ(p->getType(), 24);
    ASSERT_NE(p->getChildByTag(1), nullptr);
    h.drag(4, 3, 3, 3);
    eng::Headless::step(kSwapFrames);
    EXPECT_EQ(p->getType(), 18);
    EXPECT_EQ(p->getChildByTag(1), nullptr);
    EXPECT_EQ(p->getisLife(), -1);
}

}  // namespace
