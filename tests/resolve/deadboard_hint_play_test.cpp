// Plays the shipped levels by their hints: every hinted move must be one the
// real engine takes, through swaps, matches, pairs, cascades and reshuffles.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "support/LevelHarness.h"

namespace {

constexpr int kNoCell = -1000000;

// The neighbour of the hinted piece that it must swap with: the cell in line
// with the other two hinted cells (or the second cell itself for a pair).
bool hintedSwap(const GameScene* g, int& r1, int& c1, int& r2, int& c2) {
    const int cols = g->maxCol;
    if (g->tipTag1 < 0 || g->tipTag2 < 0) return false;
    r1 = g->tipTag1 / cols, c1 = g->tipTag1 % cols;
    if (g->tipTag3 == kNoCell) {
        r2 = g->tipTag2 / cols, c2 = g->tipTag2 % cols;
        return true;
    }
    const int ar = g->tipTag2 / cols, ac = g->tipTag2 % cols;
    const int br = g->tipTag3 / cols, bc = g->tipTag3 % cols;
    const int d[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& dd : d) {
        const int nr = r1 + dd[0], nc = c1 + dd[1];
        const bool row = nr == ar && nr == br && std::abs(nc - ac) <= 2 && std::abs(nc - bc) <= 2;
        const bool col = nc == ac && nc == bc && std::abs(nr - ar) <= 2 && std::abs(nr - br) <= 2;
        if ((row || col) && !(nr == ar && nc == ac) && !(nr == br && nc == bc)) {
            r2 = nr, c2 = nc;
            return true;
        }
    }
    return false;
}

class HintedPlay : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(HintedPlay, EveryHintedMoveIsTaken) {
    LevelHarness h;
    ASSERT_TRUE(h.start(GetParam())) << h.error();
    GameScene* g = h.scene();
    int played = 0;
    for (int move = 0; move < 25; ++move, ++played) {
        if (!h.isIdle() || g->over || g->goalReached) break;
        int r1, c1, r2, c2;
        ASSERT_TRUE(hintedSwap(g, r1, c1, r2, c2))
            << "move " << move << " hint " << g->tipTag1 << " " << g->tipTag2 << " " << g->tipTag3 << "\n"
            << h.boardString();
        const std::string before = h.boardString();
        const int steps = g->getStepTime(), score = g->score;
        h.drag(r1, c1, r2, c2);
        ASSERT_TRUE(h.stepUntilIdle()) << "move " << move << " never came to rest";
        const bool taken = g->stepOrTime ? g->getStepTime() < steps : g->score > score;
        EXPECT_TRUE(taken || g->over)
            << "move " << move << ": " << r1 << "," << c1 << " > " << r2 << "," << c2 << " was refused on\n"
            << before;
    }
    EXPECT_GE(played, 3) << "the level ended before its hints were tried";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HintedPlay, ::testing::Range(1, 11));
