// Plays the shipped levels by their hints: every hinted move must be one the
// real engine takes, through swaps, matches, pairs, cascades and reshuffles.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "resolve/HintedSwap.h"
#include "support/LevelHarness.h"

namespace {

class HintedPlay : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(HintedPlay, EveryHintedMoveIsTaken) {
    LevelHarness h;
    LevelHarness::Options o;
    o.level = GetParam();
    o.keepTutorials = false;  // every hint from the first move; the tutorials' own test follows them after
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    int played = 0;
    for (int move = 0; move < 25; ++move, ++played) {
        if (!h.isIdle() || session(g).over() || session(g).goalReached()) break;
        int r1, c1, r2, c2;
        ASSERT_TRUE(hintedSwap(*g, r1, c1, r2, c2))
            << "move " << move << " hint " << g->tipTag1 << " " << g->tipTag2 << " " << g->tipTag3 << "\n"
            << h.boardString();
        const std::string before = h.boardString();
        const int steps = session(g).left(), score = session(g).score();
        h.drag(r1, c1, r2, c2);
        const Rest r = h.stepUntilIdle();
        // Only the level's end may leave touches locked.
        ASSERT_TRUE(r == Rest::Idle || (r != Rest::Timeout && session(g).resultShown()))
            << "move " << move << " came to " << r;
        const bool taken = session(g).countsMoves() ? session(g).left() < steps : session(g).score() > score;
        EXPECT_TRUE(taken || session(g).over())
            << "move " << move << ": " << r1 << "," << c1 << " > " << r2 << "," << c2 << " was refused on\n"
            << before;
    }
    EXPECT_GE(played, 3) << "the level ended before its hints were tried";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HintedPlay, ::testing::Range(1, 11));
