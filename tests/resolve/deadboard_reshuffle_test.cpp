// Reshuffles and the hint, through whole level sessions.
#include <map>
#include <sstream>

#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

// A 5 x 5 layout of juice boxes with the given pieces placed over it.
std::string juiceBoard(const std::map<std::pair<int, int>, std::string>& over) {
    std::ostringstream out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto it = over.find({r, c});
            out << (it != over.end() ? it->second : (r + c) % 2 ? "J1" : "J2") << (c < 4 ? " " : "");
        }
        out << "\n";
    }
    return out.str();
}

bool hasReadyLine(GameScene* g) {
    auto colour = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= g->maxRow || c >= g->maxCol) return -1;
        auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(c + r * g->maxCol));
        if (!p || !p->isVisible() || p->getType() < 0) return -1;
        return p->getType() % 6;
    };
    for (int r = 0; r < g->maxRow; ++r)
        for (int c = 0; c < g->maxCol; ++c) {
            const int k = colour(r, c);
            if (k < 0) continue;
            if (colour(r, c + 1) == k && colour(r, c + 2) == k) return true;
            if (colour(r + 1, c) == k && colour(r + 2, c) == k) return true;
        }
    return false;
}

struct StuckCase {
    const char* name;
    std::map<std::pair<int, int>, std::string> pieces;
};

class StuckBoard : public ::testing::TestWithParam<StuckCase> {};

}  // namespace

// Boards no reshuffle can mend: no movable piece, one, or five of five colours
// among juice boxes and countdown fruits. Each must end the level after five
// reshuffles, with one no-moves banner, and leave the fixed pieces in place.
TEST_P(StuckBoard, IsLostAfterFiveReshufflesWithOneBanner) {
    const StuckCase& k = GetParam();
    LevelHarness::Options o = levelOptions(std::string("stuck_") + k.name, LevelPlan{}, juiceBoard(k.pieces));
    o.waitForStart = false;
    LevelHarness h;
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    std::map<int, SpriteEx*> fixed;
    for (int tag = 0; tag < 25; ++tag) {
        auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(tag));
        if (p && (p->getType() <= -106 || p->getisLife() != -1)) fixed[tag] = p;
    }
    // A hidden piece takes no part either.
    SpriteEx* hidden = h.pieceAt(4, 4);
    if (k.pieces.count({4, 4})) hidden->setVisible(false);

    const std::size_t cuesBefore = playedCues().size();
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return session(g).over(); }, 60 * 30))
        << "reshuffles made: " << g->getReshufflesMade();
    eng::Headless::step(2);
    EXPECT_EQ(g->getReshufflesMade(), 5);
    EXPECT_FALSE(session(g).started());
    std::vector<std::string> cues = playedCues();
    cues.erase(cues.begin(), cues.begin() + long(cuesBefore));
    EXPECT_EQ(countOf(cues, "sound/004.mp3"), 2) << "one banner: a cue on the way in, one out";
    for (auto& [tag, p] : fixed) {
        EXPECT_EQ(p->getTag(), tag);
        EXPECT_EQ(g->boardBatch->getChildByTag(tag), p);
    }
    if (k.pieces.count({4, 4})) {
        EXPECT_EQ(hidden->getTag(), 4 * 5 + 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stuck, StuckBoard,
    ::testing::Values(
        StuckCase{"NothingMoves", {{{2, 2}, "0C12"}}},
        // One movable piece rarely draws the longest delay, so the
        // end of its reshuffle must be found another way.
        StuckCase{"OnePiece", {{{1, 1}, "3"}, {{3, 3}, "1C10"}}},
        StuckCase{
            "FiveColours",
            {{{0, 0}, "0"}, {{0, 4}, "1"}, {{2, 2}, "2"}, {{4, 0}, "3"}, {{4, 4}, "4"}, {{1, 3}, "5C11"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reshuffle, LinesItMakesAreClearedBeforeTheNextMove) {
    LevelHarness h;
    LevelPlan open;
    open.spawn = "";  // refill open: a real board
    ASSERT_TRUE(h.start(levelOptions("reshuffle_lines", open, ""))) << h.error();
    GameScene* g = h.scene();
    int withLines = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        ASSERT_TRUE(h.isIdle());
        // The end of the no-moves banner, as after a move that left no move.
        g->touchLocked = true;
        g->gotoMoves(nullptr);
        ASSERT_TRUE(eng::Headless::stepUntil([&] { return g->reshuffleDone; }, 60 * 2))
            << "the reshuffle's end was never detected";
        withLines += hasReadyLine(g);
        ASSERT_EQ(h.stepUntilIdle(), Rest::Idle) << h.boardString();
        EXPECT_FALSE(hasReadyLine(g)) << h.boardString();
    }
    EXPECT_GT(withLines, 0) << "no reshuffle made a line; the test proved nothing";
}

TEST(Hint, BlinksOnTheHintedCellsWhileIdleAndASwapHidesIt) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("hint", LevelPlan{}, ""))) << h.error();
    GameScene* g = h.scene();
    eng::Node* marker = g->boardBatch->getChildByTag(-608);
    ASSERT_TRUE(marker);
    eng::Headless::stepSeconds(4.5f);
    EXPECT_FALSE(marker->isVisible()) << "not before five idle seconds";
    eng::Headless::stepSeconds(1.0f);
    ASSERT_TRUE(marker->isVisible());
    const int t1 = g->tipTag1;
    const eng::Vec2 at(g->boardOriginX + 52.0f * (t1 % g->maxCol) + 26,
                       g->boardOriginY - (52.0f * (t1 / g->maxCol) + 26));
    EXPECT_FLOAT_EQ(marker->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(marker->getPositionY(), at.y);

    // Drag the hinted piece toward the other hinted cells' line: any swap hides the hint.
    const int r = t1 / g->maxCol, c = t1 % g->maxCol;
    h.drag(r, c, r, c + 1 < g->maxCol ? c + 1 : c - 1);
    for (int tag : {-608, -609, -610}) EXPECT_FALSE(g->boardBatch->getChildByTag(tag)->isVisible());
}
