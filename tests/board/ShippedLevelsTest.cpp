// Every shipped level plays a few real moves through touches: the first swap
// that lines up three is found on the board text and dragged.
#include <gtest/gtest.h>

#include <sstream>

#include "board/GameScene.h"
#include "kit/BoardDump.h"
#include "kit/SessionView.h"
#include "kit/SwapSearch.h"
#include "platform/Log.h"
#include "support/LevelHarness.h"

namespace {

struct Grid {
    std::vector<std::vector<std::string>> t;
    int rows() const { return int(t.size()); }
    int cols() const { return t.empty() ? 0 : int(t[0].size()); }
    // A fruit's colour (movable or netted), else -1.
    int colour(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows() || c >= cols()) return -1;
        const std::string& s = t[r][c];
        return s[0] >= '0' && s[0] <= '5' ? s[0] - '0' : -1;
    }
    bool movable(int r, int c) const {
        if (colour(r, c) < 0) return false;
        const std::string s = t[r][c].substr(0, t[r][c].find('/'));
        return s.back() != 'N';
    }
};

Grid gridOf(const GameScene& g) {
    Grid grid;
    for (const std::string& row : boardRows(g)) {
        std::istringstream in(row);
        std::vector<std::string> cells;
        std::string tok;
        while (in >> tok) cells.push_back(tok);
        grid.t.push_back(cells);
    }
    return grid;
}

// The first swap that lines up three, in the kit's search order.
bool findMove(const Grid& g, int& r1, int& c1, int& r2, int& c2) {
    SwapGrid cells(g.rows(), std::vector<SwapCell>(g.cols()));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            cells[r][c] = {.movable = g.movable(r, c), .colour = g.colour(r, c)};
    for (const FoundSwap& s : findSwaps(cells, UniversalPartner::Coloured)) {
        if (s.kind != SwapKind::Line) continue;
        r1 = s.row, c1 = s.col, r2 = s.row2, c2 = s.col2;
        return true;
    }
    return false;
}

TEST(ShippedLevels, PlayRealMovesThroughTouches) {
    eng::setLogQuiet(true);
    for (int level = 1; level <= 10; ++level) {
        LevelHarness h;
        LevelHarness::Options o;
        o.level = level;
        o.clockStart = 11;
        o.keepTutorials = false;  // any plain move, not only the taught ones
        ASSERT_TRUE(h.start(o)) << level << ": " << h.error();
        for (int move = 0; move < 4 && h.isIdle(); ++move) {
            int r1, c1, r2, c2;
            ASSERT_TRUE(findMove(gridOf(*h.scene()), r1, c1, r2, c2))
                << "level " << level << " has no plain move:\n"
                << h.boardString();
            const int scoreBefore = h.session().score();
            h.drag(r1, c1, r2, c2);
            ASSERT_EQ(h.stepUntilIdle(), Rest::Idle) << "level " << level << " move " << move;
            EXPECT_GT(h.session().score(), scoreBefore)
                << "level " << level << " move " << r1 << "," << c1 << ">" << r2 << "," << c2;
            // At most one node per layer and cell, whatever the move did.
            std::map<int, int> perTag;
            for (eng::Node* n : h.scene()->boardBatch->getChildren()) {
                if (n->getTag() >= 0) ++perTag[n->getTag()];
            }
            for (auto [tag, count] : perTag) EXPECT_EQ(count, 1) << "level " << level << " tag " << tag;
        }
    }
}

// A score level played to its end: the moves run out after the target is
// met, the bonus runs and the level settles with its dialog open.
TEST(ShippedLevels, ScoreLevelPlaysToTheEnd) {
    eng::setLogQuiet(true);
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 1;
    o.clockStart = 5;
    ASSERT_TRUE(h.start(o)) << h.error();
    int moves = 0;
    while (h.isIdle() && moves < 40) {
        int r1, c1, r2, c2;
        ASSERT_TRUE(findMove(gridOf(*h.scene()), r1, c1, r2, c2)) << h.boardString();
        h.drag(r1, c1, r2, c2);
        ++moves;
        const Rest r = h.stepUntilIdle();
        if (r == Rest::DialogOpen) break;  // the moves ran out: the level has ended
        ASSERT_EQ(r, Rest::Idle) << "move " << moves;
    }
    GameScene* g = h.scene();
    EXPECT_EQ(moves, 20);
    EXPECT_FALSE(h.isIdle());
    EXPECT_TRUE(session(g).goalReached()) << "score " << session(g).score();
    EXPECT_EQ(session(g).left(), 0);
    EXPECT_NE(session(g).dialogName(), "");
}

}  // namespace
