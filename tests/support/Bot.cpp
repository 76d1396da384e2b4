#include "support/Bot.h"

#include <algorithm>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"

namespace {

struct Cell {
    bool juice = false;
    bool movable = false;  // a piece in the piece layer, not held by a net
    int colour = -1;       // -1: takes part in no line
    int kind = -1;         // type / 6 for fruits; -1 otherwise
    bool universal = false;
};

Cell cellAt(const GameScene& g, int row, int col) {
    Cell c;
    if (!g.boardBatch) return c;
    auto* p = dynamic_cast<SpriteEx*>(g.boardBatch->getChildByTag(col + row * g.maxCol));
    if (!p || p->getBarrierIce() != 0) return c;
    c.movable = true;
    const int t = p->getType();
    c.universal = t == kTypeUniversal;
    c.juice = t == kTypeJuice1 || t == kTypeJuice2;
    if (t >= 0 && t < 30) {
        c.colour = t % 6;
        c.kind = t / 6;
    }
    return c;
}

bool special(const Cell& c) {
    return c.kind >= 1 && c.kind <= 3;
}

// Longest run of one colour through (r, c) on the colour grid.
int runThrough(const std::vector<std::vector<int>>& k, int r, int c) {
    const int want = k[r][c];
    if (want < 0) return 0;
    auto count = [&](int dr, int dc) {
        int n = 0;
        for (int rr = r + dr, cc = c + dc;
             rr >= 0 && cc >= 0 && rr < int(k.size()) && cc < int(k[rr].size()) && k[rr][cc] == want;
             rr += dr, cc += dc)
            ++n;
        return n;
    };
    return std::max(1 + count(0, -1) + count(0, 1), 1 + count(-1, 0) + count(1, 0));
}

using Grid = std::vector<std::vector<Cell>>;
using Colours = std::vector<std::vector<int>>;

void readBoard(const GameScene& g, Grid& cells, Colours& colours) {
    cells.assign(g.maxRow, std::vector<Cell>(g.maxCol));
    colours.assign(g.maxRow, std::vector<int>(g.maxCol, -1));
    for (int r = 0; r < g.maxRow; ++r)
        for (int c = 0; c < g.maxCol; ++c) {
            cells[r][c] = cellAt(g, r, c);
            colours[r][c] = cells[r][c].colour;
        }
}

int runAfterSwap(Colours& colours, int r, int c, int r2, int c2) {
    std::swap(colours[r][c], colours[r2][c2]);
    const int run = std::max(runThrough(colours, r, c), runThrough(colours, r2, c2));
    std::swap(colours[r][c], colours[r2][c2]);
    return run;
}

}  // namespace

std::vector<BotMove> botProbes(const GameScene& g, int limit) {
    Grid cells;
    Colours colours;
    readBoard(g, cells, colours);
    std::vector<BotMove> juice, plain;
    for (int r = 0; r < g.maxRow; ++r) {
        for (int c = 0; c < g.maxCol; ++c) {
            const int steps[2][2] = {{0, 1}, {1, 0}};
            for (const auto& d : steps) {
                const int r2 = r + d[0], c2 = c + d[1];
                if (r2 >= g.maxRow || c2 >= g.maxCol) continue;
                const Cell& a = cells[r][c];
                const Cell& b = cells[r2][c2];
                if (!a.movable || !b.movable) continue;
                if (a.juice || b.juice) {
                    const BotMove m{r, c, r2, c2, 0};
                    if (a.universal || b.universal)
                        juice.insert(juice.begin(), m);
                    else if (runAfterSwap(colours, r, c, r2, c2) < 3)
                        juice.push_back(m);
                } else if (plain.empty() && a.kind == 0 && b.kind == 0 && a.colour != b.colour &&
                           runAfterSwap(colours, r, c, r2, c2) < 3) {
                    plain.push_back({r, c, r2, c2, 0});
                }
            }
        }
    }
    juice.insert(juice.end(), plain.begin(), plain.end());
    if (int(juice.size()) > limit) juice.resize(limit);
    return juice;
}

std::vector<BotMove> botMoves(const GameScene& g, int turn) {
    Grid cells;
    Colours colours;
    readBoard(g, cells, colours);

    std::vector<BotMove> ranked[4];
    for (int r = 0; r < g.maxRow; ++r) {
        for (int c = 0; c < g.maxCol; ++c) {
            const int steps[2][2] = {{0, 1}, {1, 0}};
            for (const auto& d : steps) {
                const int r2 = r + d[0], c2 = c + d[1];
                if (r2 >= g.maxRow || c2 >= g.maxCol) continue;
                const Cell& a = cells[r][c];
                const Cell& b = cells[r2][c2];
                if (!a.movable || !b.movable) continue;
                int rank = 0;
                if ((special(a) || a.universal) && (special(b) || b.universal)) {
                    rank = 3;
                } else if ((a.universal && b.colour >= 0) || (b.universal && a.colour >= 0)) {
                    rank = 2;
                } else {
                    const int run = runAfterSwap(colours, r, c, r2, c2);
                    rank = run >= 4 ? 2 : run == 3 ? 1 : 0;
                }
                if (rank > 0) ranked[rank].push_back({r, c, r2, c2, rank});
            }
        }
    }
    std::vector<BotMove> out;
    for (int rank = 3; rank >= 1; --rank) {
        std::vector<BotMove>& v = ranked[rank];
        if (!v.empty()) std::rotate(v.begin(), v.begin() + (turn * 7) % int(v.size()), v.end());
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}
