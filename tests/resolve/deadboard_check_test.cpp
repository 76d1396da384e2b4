// The dead-board check against the kit's search over every orthogonal swap,
// on many random boards with nets, boxes, a fixed blocker, juice boxes,
// specials and universal pieces; and the hint it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/TypeCodes.h"
#include "kit/SwapSearch.h"
#include "support/LevelHarness.h"

namespace {

constexpr int kNoCell = -1000000;

// The board as the swap search reads it: a visible piece moves, a netted
// fruit only takes part in lines.
SwapGrid readGrid(GameScene* g) {
    SwapGrid grid(g->maxRow, std::vector<SwapCell>(g->maxCol));
    for (int r = 0; r < g->maxRow; ++r)
        for (int c = 0; c < g->maxCol; ++c) {
            auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(c + r * g->maxCol));
            auto* o = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(c + r * g->maxCol + 200));
            SwapCell& cell = grid[r][c];
            if (p && p->isVisible()) {
                const int t = p->getType();
                cell.movable = true;
                cell.colour = t >= 0 ? typeColour(t) : -1;
                cell.special = isSpecialKind(t);
                cell.universal = t == kTypeUniversal;
                cell.juice = isJuice(t);
            } else if (o && o->getBothBarrAndCustom()) {
                cell.colour = o->getType() >= 0 ? typeColour(o->getType()) : -1;
            }
        }
    return grid;
}

bool standsAsMove(const FoundSwap& s) {
    return s.kind != SwapKind::None;
}

bool anyMove(const SwapGrid& g) {
    const std::vector<FoundSwap> swaps = findSwaps(g, UniversalPartner::AnyButJuice);
    return std::any_of(swaps.begin(), swaps.end(), standsAsMove);
}

// The hint names a real move: the first cell swaps with a neighbour and lands
// in a line that holds the other two, or (no third cell) the first two swap.
bool hintIsMove(const SwapGrid& g, int cols, int t1, int t2, int t3) {
    const SwapAt a{t1 / cols, t1 % cols}, b{t2 / cols, t2 % cols}, c{t3 / cols, t3 % cols};
    if (t3 == kNoCell) {
        for (const FoundSwap& s : findSwaps(g, UniversalPartner::AnyButJuice)) {
            const SwapAt x{s.row, s.col}, y{s.row2, s.col2};
            if (standsAsMove(s) && ((x == a && y == b) || (x == b && y == a))) return true;
        }
        return false;
    }
    const int d[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& dd : d) {
        const SwapAt n{a.row + dd[0], a.col + dd[1]};
        if (n.row < 0 || n.col < 0 || n.row >= int(g.size()) || n.col >= cols || !g[n.row][n.col].movable)
            continue;
        const std::vector<SwapAt> line = lineAfterSwap(g, a, n);
        if (std::count(line.begin(), line.end(), b) && std::count(line.begin(), line.end(), c)) return true;
    }
    return false;
}

class DeadBoardCheck : public ::testing::Test {
protected:
    void SetUp() override {
        LevelHarness::Options o;
        o.level = 9;
        o.levelFile = fixturePath("specials/mixed7x7.xml");
        ASSERT_TRUE(h.start(o)) << h.error();
        g = h.scene();
    }
    LevelHarness h;
    GameScene* g = nullptr;
};

// Deals random types onto the existing pieces and nets: few colours make
// boards rich in moves; stripes with a few changes sit on the edge of dead.
void dealRandomBoard(GameScene* g, std::mt19937& rng) {
    const int colours = 3 + int(rng() % 4);
    const int juiceOdds = int(rng() % 4) * 5;  // percent
    const bool universal = rng() % 3 == 0;
    const bool specials = rng() % 2 == 0;
    // Diagonal stripes have no move; a few changed cells make boards on the edge.
    const bool stripes = rng() % 2 == 0;
    const int stride = 1 + int(rng() % 2);
    const int changes = int(rng() % 4) * 2;  // percent of cells changed
    for (int r = 0; r < g->maxRow; ++r)
        for (int c = 0; c < g->maxCol; ++c) {
            const int tag = c + r * g->maxCol;
            if (auto* o = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(tag + 200))) {
                if (o->getBothBarrAndCustom())
                    o->setType(stripes ? (r + stride * c) % 4 : int(rng() % colours));
                continue;
            }
            auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(tag));
            if (!p || p->getisLife() != -1) continue;  // countdown fruits keep their type
            int type = stripes ? (r + stride * c) % 4 : int(rng() % colours);
            if (stripes && int(rng() % 100) < changes) type = int(rng() % 4);
            const int roll = int(rng() % 100);
            if (roll < juiceOdds)
                type = roll % 2 ? -106 : -107;
            else if (universal && roll < juiceOdds + 3)
                type = -105;
            else if (specials && roll < juiceOdds + 12)
                type += 6 * (1 + int(rng() % 3));
            p->setType(type);
        }
}

TEST_F(DeadBoardCheck, AgreesWithBruteForceAndHintsARealMove) {
    std::mt19937 rng(20260101);
    int alive = 0, dead = 0;
    for (int i = 0; i < 600; ++i) {
        dealRandomBoard(g, rng);
        const SwapGrid grid = readGrid(g);
        const bool expected = anyMove(grid);
        g->tipTag1 = g->tipTag2 = g->tipTag3 = -501;
        const bool found = g->detectionDsying(g->maxRow, g->maxCol);
        ASSERT_EQ(found, expected) << "board " << i << ":\n" << h.boardString();
        if (!found) {
            ++dead;
            continue;
        }
        ++alive;
        ASSERT_TRUE(hintIsMove(grid, g->maxCol, g->tipTag1, g->tipTag2, g->tipTag3))
            << "board " << i << " hint " << g->tipTag1 << " " << g->tipTag2 << " " << g->tipTag3 << ":\n"
            << h.boardString();
    }
    // Both outcomes must be exercised for the comparison to mean anything.
    EXPECT_GT(alive, 100);
    EXPECT_GT(dead, 30);
}

}  // namespace

TEST_F(DeadBoardCheck, UniversalPieceRules) {
    // Diagonal stripes of four colours have no move; the universal piece makes
    // the board alive, unless its only neighbours are juice boxes.
    auto fill = [&](int universalRow, int universalCol, bool walledByJuice) {
        for (int r = 0; r < g->maxRow; ++r)
            for (int c = 0; c < g->maxCol; ++c) {
                const int tag = c + r * g->maxCol;
                if (auto* o = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(tag + 200))) {
                    if (o->getBothBarrAndCustom()) o->setType((r + 2 * c) % 4);
                    continue;
                }
                auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(tag));
                if (!p) continue;
                int type = (r + 2 * c) % 4;
                if (p->getisLife() != -1) type += 24;
                const int dist = std::abs(r - universalRow) + std::abs(c - universalCol);
                if (universalRow >= 0 && dist == 0)
                    type = -105;
                else if (walledByJuice && dist == 1)
                    type = -106;
                p->setType(type);
            }
    };
    fill(-1, -1, false);
    ASSERT_FALSE(anyMove(readGrid(g))) << h.boardString();
    EXPECT_FALSE(g->detectionDsying(g->maxRow, g->maxCol));

    fill(3, 0, false);
    ASSERT_TRUE(g->detectionDsying(g->maxRow, g->maxCol)) << h.boardString();
    EXPECT_EQ(g->tipTag1, 3 * 7 + 0);
    EXPECT_EQ(g->tipTag2, 2 * 7 + 0) << "left is off the board, above comes next";
    EXPECT_EQ(g->tipTag3, kNoCell);

    fill(3, 0, true);
    EXPECT_FALSE(g->detectionDsying(g->maxRow, g->maxCol))
        << "a universal piece among juice boxes has no swap that stands\n"
        << h.boardString();
}
