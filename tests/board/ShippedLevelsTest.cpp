// Every shipped level plays a few real moves through touches: the first swap
// that lines up three is found on the board text and dragged.
#include <gtest/gtest.h>

#include <sstream>

#include "board/GameScene.h"
#include "kit/BoardDump.h"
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
    bool lineThrough(int r, int c) const {
        const int k = colour(r, c);
        if (k < 0) return false;
        auto run = [&](int dr, int dc) {
            int n = 0;
            for (int i = 1; colour(r + dr * i, c + dc * i) == k; ++i) ++n;
            return n;
        };
        return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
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

bool findMove(Grid g, int& r1, int& c1, int& r2, int& c2) {
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2_ = r + dr, c2_ = c + dc;
                if (!g.movable(r, c) || !g.movable(r2_, c2_)) continue;
                std::swap(g.t[r][c], g.t[r2_][c2_]);
                const bool hit = g.lineThrough(r, c) || g.lineThrough(r2_, c2_);
                std::swap(g.t[r][c], g.t[r2_][c2_]);
                if (hit) {
                    r1 = r, c1 = c, r2 = r2_, c2 = c2_;
                    return true;
                }
            }
        }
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
            const int scoreBefore = h.scene()->score;
            h.drag(r1, c1, r2, c2);
            ASSERT_EQ(h.stepUntilIdle(), Rest::Idle) << "level " << level << " move " << move;
            EXPECT_GT(h.scene()->score, scoreBefore)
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
    EXPECT_TRUE(g->goalReached) << "score " << g->score;
    EXPECT_EQ(g->getStepTime(), 0);
    EXPECT_NE(g->getChildByTag(10086), nullptr);
}

}  // namespace
