// The dead-board check against a brute-force search over every orthogonal
// swap, on many random boards with nets, boxes, a fixed blocker, juice boxes,
// specials and universal pieces; and the hint it leaves behind.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "support/LevelHarness.h"

namespace {

constexpr int kNoCell = -1000000;

struct Cell {
    enum Kind { Empty, Piece, Net } kind = Empty;
    int type = 0;
};

using Grid = std::vector<std::vector<Cell>>;

Grid readGrid(GameScene* g) {
    Grid grid(g->maxRow, std::vector<Cell>(g->maxCol));
    for (int r = 0; r < g->maxRow; ++r)
        for (int c = 0; c < g->maxCol; ++c) {
            auto* p = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(c + r * g->maxCol));
            auto* o = dynamic_cast<SpriteEx*>(g->boardBatch->getChildByTag(c + r * g->maxCol + 200));
            if (p && p->isVisible())
                grid[r][c] = {Cell::Piece, p->getType()};
            else if (o && o->getBothBarrAndCustom())
                grid[r][c] = {Cell::Net, o->getType()};
        }
    return grid;
}

bool isJuice(int t) {
    return t == -106 || t == -107;
}
bool isSpecial(int t) {
    return t >= 6 && t < 24;
}

int colourOf(const Grid& g, int r, int c) {
    if (r < 0 || c < 0 || r >= int(g.size()) || c >= int(g[0].size())) return -1;
    const Cell& x = g[r][c];
    if (x.kind == Cell::Empty || x.type < 0) return -1;
    return x.type % 6;
}

// Cells of the line the piece now at (r, c) makes, walking as the match test
// does (stopping at the partner's cell); empty when it makes none.
std::vector<std::pair<int, int>> lineAt(const Grid& g, int r, int c, int pr, int pc) {
    const int colour = colourOf(g, r, c);
    if (colour < 0 || g[r][c].kind != Cell::Piece) return {};
    std::vector<std::pair<int, int>> h, v;
    auto walk = [&](int dr, int dc, std::vector<std::pair<int, int>>& arm) {
        for (int rr = r + dr, cc = c + dc;; rr += dr, cc += dc) {
            if (rr == pr && cc == pc) break;
            if (colourOf(g, rr, cc) != colour) break;
            arm.push_back({rr, cc});
        }
    };
    walk(0, -1, h), walk(0, 1, h), walk(-1, 0, v), walk(1, 0, v);
    std::vector<std::pair<int, int>> out;
    if (h.size() >= 2) out.insert(out.end(), h.begin(), h.end());
    if (v.size() >= 2) out.insert(out.end(), v.begin(), v.end());
    return out;
}

// Whether swapping (r, c) with (r2, c2) stands as a move.
bool swapStands(const Grid& g0, int r, int c, int r2, int c2) {
    const Cell a = g0[r][c], b = g0[r2][c2];
    if (a.kind != Cell::Piece || b.kind != Cell::Piece) return false;
    if (isSpecial(a.type) && isSpecial(b.type)) return true;
    if (a.type == -105 || b.type == -105) return !isJuice(a.type) && !isJuice(b.type);
    Grid g = g0;
    std::swap(g[r][c], g[r2][c2]);
    return !lineAt(g, r2, c2, r, c).empty() || !lineAt(g, r, c, r2, c2).empty();
}

bool anyMove(const Grid& g) {
    for (int r = 0; r < int(g.size()); ++r)
        for (int c = 0; c < int(g[0].size()); ++c) {
            if (c + 1 < int(g[0].size()) && swapStands(g, r, c, r, c + 1)) return true;
            if (r + 1 < int(g.size()) && swapStands(g, r, c, r + 1, c)) return true;
        }
    return false;
}

// The hint names a real move: the first cell swaps with a neighbour and lands
// in a line that holds the other two, or (no third cell) the first two swap.
bool hintIsMove(const Grid& g0, int cols, int t1, int t2, int t3) {
    const int r = t1 / cols, c = t1 % cols;
    if (t3 == kNoCell) {
        const int r2 = t2 / cols, c2 = t2 % cols;
        return std::abs(r - r2) + std::abs(c - c2) == 1 && swapStands(g0, r, c, r2, c2);
    }
    const int d[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& dd : d) {
        const int nr = r + dd[0], nc = c + dd[1];
        if (nr < 0 || nc < 0 || nr >= int(g0.size()) || nc >= cols) continue;
        if (g0[nr][nc].kind != Cell::Piece) continue;
        Grid g = g0;
        std::swap(g[r][c], g[nr][nc]);
        auto line = lineAt(g, nr, nc, r, c);
        bool has2 = false, has3 = false;
        for (auto [lr, lc] : line) {
            has2 |= lc + lr * cols == t2;
            has3 |= lc + lr * cols == t3;
        }
        if (has2 && has3) return true;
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
        const Grid grid = readGrid(g);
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
