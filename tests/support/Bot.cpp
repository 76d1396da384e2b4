/*
 * Reads the board from the scene into two grids of the same shape: plain SwapCells, which
 * findSwaps() searches, and Cells, which also keep the fruit's kind. Both public functions take a
 * fresh reading and run the same search, then differ in what they keep. botMoves() sorts useful
 * swaps into ranks, while botProbes() picks swaps that should be refused.
 */
#include "support/Bot.h"

#include <algorithm>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SwapSearch.h"

namespace {

struct Cell : SwapCell {
    int kind = -1;  // type / 6 for fruits; -1 otherwise
};

// Only pieces not held by a net are movable and only they take part in lines.
Cell cellAt(const GameScene& g, int row, int col) {
    Cell c;
    if (!g.boardBatch) return c;
    auto* p = dynamic_cast<SpriteEx*>(g.boardBatch->getChildByTag(col + row * g.maxCol));
    if (!p || p->getBarrierIce() != 0) return c;
    c.movable = true;
    const int t = p->getType();
    c.universal = t == kTypeUniversal;
    c.juice = t == kTypeJuice1 || t == kTypeJuice2;
    // Type 20 is colour 2, kind 3 and special; type 26 is colour 2, kind 4 and not special. Types
    // outside 0 to 29 keep kind -1.
    if (t >= 0 && t < 30) {
        c.colour = t % 6;
        c.kind = t / 6;
        c.special = c.kind >= 1 && c.kind <= 3;
    }
    return c;
}

using Grid = std::vector<std::vector<Cell>>;

void readBoard(const GameScene& g, Grid& cells, SwapGrid& grid) {
    cells.assign(g.maxRow, std::vector<Cell>(g.maxCol));
    grid.assign(g.maxRow, std::vector<SwapCell>(g.maxCol));
    for (int r = 0; r < g.maxRow; ++r)
        for (int c = 0; c < g.maxCol; ++c) {
            cells[r][c] = cellAt(g, r, c);
            // The copy drops kind and leaves the SwapCell part that the search takes.
            grid[r][c] = cells[r][c];
        }
}

}  // namespace

std::vector<BotMove> botProbes(const GameScene& g, int limit) {
    Grid cells;
    SwapGrid grid;
    readBoard(g, cells, grid);
    std::vector<BotMove> juice, plain;
    for (const FoundSwap& s : findSwaps(grid, UniversalPartner::Coloured)) {
        const Cell& a = cells[s.row][s.col];
        const Cell& b = cells[s.row2][s.col2];
        const BotMove m{s.row, s.col, s.row2, s.col2, 0};
        if (a.juice || b.juice) {
            // Universal pairs go to the front, so the cut at limit reaches them last. Another
            // juice swap counts only if it lines up fewer than three, as a line would make it a
            // real move.
            if (a.universal || b.universal)
                juice.insert(juice.begin(), m);
            else if (s.run < 3)
                juice.push_back(m);
        } else if (plain.empty() && a.kind == 0 && b.kind == 0 && a.colour != b.colour && s.run < 3) {
            plain.push_back(m);
        }
    }
    juice.insert(juice.end(), plain.begin(), plain.end());
    if (int(juice.size()) > limit) juice.resize(limit);
    return juice;
}

std::vector<BotMove> botMoves(const GameScene& g, int turn) {
    Grid cells;
    SwapGrid grid;
    readBoard(g, cells, grid);
    std::vector<BotMove> ranked[4];
    for (const FoundSwap& s : findSwaps(grid, UniversalPartner::Coloured)) {
        int rank = 0;
        if (s.kind == SwapKind::Combination)
            rank = 3;
        else if (s.kind == SwapKind::Universal || (s.kind == SwapKind::Line && s.run >= 4))
            rank = 2;
        else if (s.kind == SwapKind::Line)
            rank = 1;
        if (rank > 0) ranked[rank].push_back({s.row, s.col, s.row2, s.col2, rank});
    }
    std::vector<BotMove> out;
    for (int rank = 3; rank >= 1; --rank) {
        std::vector<BotMove>& v = ranked[rank];
        // With 5 entries, turn 3 gives 21 % 5 = 1, so the second entry leads. The empty test
        // avoids a remainder by zero.
        if (!v.empty()) std::rotate(v.begin(), v.begin() + (turn * 7) % int(v.size()), v.end());
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}
