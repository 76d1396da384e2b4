// The dead-board check: is there one swap that makes a move?
//
// Cells are visited from the bottom row up, each row from right to left. Each
// piece P of colour c (not a juice box, not the universal piece) is tried as
// the piece that moves: P swaps with its neighbour N (N must hold a piece in
// the piece layer) and lands on N's cell. The patterns, in this order, for
// each direction of N in the order left, up, right, down (a is the axis
// across the direction of the swap):
//
//   1. straight on : N + d and N + 2d hold colour c        (line along d)
//   2. across both : N - a and N + a hold colour c         (P lands in the middle)
//   3. across +a   : N + a and N + 2a hold colour c
//   4. across -a   : N - a and N - 2a hold colour c
//
// A cell holds colour c when its piece-layer piece has colour c (the universal
// piece and juice boxes never do), or, with no piece there, a netted fruit of
// colour c does: netted fruits are line members that never move. P's own cell
// is never a member (it holds N after the swap). Every line of three made by
// a swap has a moving piece of its colour ending in it, so trying every P
// against these four patterns finds every such line.
//
// The first hit stores P's tag in tipTag1 and the two other members' cell
// tags in tipTag2 and tipTag3 (all three become -501 when there is no move).
// Without a line, two neighbouring special pieces are a move too (their swap
// always stands), then the universal piece: its tag and a neighbour it can
// swap with.
#include <vector>

#include "board/CellAccess.h"
#include "board/Tags.h"

using namespace cells;

namespace {

struct Dir {
    int dr, dc;
};
// Left, up, right, down.
constexpr Dir kDirs[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// A piece that can take part in a swap: a live piece-layer node.
SpriteEx* swappable(const GameScene* s, int r, int c) {
    SpriteEx* p = pieceAt(s, r, c);
    return (p && p->isVisible()) ? p : nullptr;
}

// Colour a cell offers to a line, or kNoColour.
int lineColour(const GameScene* s, int r, int c) {
    if (r < 0 || c < 0 || r >= s->maxRow || c >= s->maxCol) return kNoColour;
    if (SpriteEx* p = pieceAt(s, r, c)) {
        if (!p->isVisible() || p->getType() < 0) return kNoColour;
        return typeColour(p->getType());
    }
    if (SpriteEx* net = nettedAt(s, r, c)) return net->getType() < 0 ? kNoColour : typeColour(net->getType());
    return kNoColour;
}

}  // namespace

bool GameScene::detectionDsying(int rows, int cols) {
    if (rows <= 0 || cols <= 0 || rows > maxRow || cols > maxCol) {
        eng::log("detectionDsying: board %d x %d is outside the level's %d x %d", rows, cols, maxRow, maxCol);
        return false;
    }
    auto tagOf = [&](int r, int c) { return cellTag(this, r, c); };
    std::vector<int> universals;  // in the order met

    for (int r = rows - 1; r >= 0; --r)
        for (int c = cols - 1; c >= 0; --c) {
            SpriteEx* p = swappable(this, r, c);
            if (!p) continue;
            if (isUniversal(p)) {
                universals.push_back(tagOf(r, c));
                continue;
            }
            if (isJuice(p) || p->getType() < 0) continue;
            const int colour = typeColour(p->getType());
            auto is = [&](int rr, int cc) {
                if (rr == r && cc == c) return false;  // P's own cell holds N after the swap
                return lineColour(this, rr, cc) == colour;
            };
            for (const Dir& d : kDirs) {
                const int nr = r + d.dr, nc = c + d.dc;
                if (nr < 0 || nc < 0 || nr >= rows || nc >= cols) continue;
                if (!swappable(this, nr, nc)) continue;
                const int ar = d.dc, ac = d.dr;  // across the swap
                const int pat[4][4] = {
                    {nr + d.dr, nc + d.dc, nr + 2 * d.dr, nc + 2 * d.dc},
                    {nr - ar, nc - ac, nr + ar, nc + ac},
                    {nr + ar, nc + ac, nr + 2 * ar, nc + 2 * ac},
                    {nr - ar, nc - ac, nr - 2 * ar, nc - 2 * ac},
                };
                for (const auto& m : pat) {
                    if (is(m[0], m[1]) && is(m[2], m[3])) {
                        tipTag1 = tagOf(r, c);
                        tipTag2 = tagOf(m[0], m[1]);
                        tipTag3 = tagOf(m[2], m[3]);
                        return true;
                    }
                }
            }
        }

    // Two specials side by side: their swap always stands.
    for (int r = rows - 1; r >= 0; --r)
        for (int c = cols - 1; c >= 0; --c) {
            SpriteEx* p = swappable(this, r, c);
            if (!isSpecialKind(p)) continue;
            for (const Dir& d : {kDirs[0], kDirs[1]}) {
                const int nr = r + d.dr, nc = c + d.dc;
                if (nr < 0 || nc < 0) continue;
                if (isSpecialKind(swappable(this, nr, nc))) {
                    tipTag1 = tagOf(r, c);
                    tipTag2 = tagOf(nr, nc);
                    tipTag3 = tags::kNoThirdCell;
                    return true;
                }
            }
        }

    // The universal piece swaps with any neighbour but a juice box (that swap
    // is played back). The last one met (the top-left-most) is tried first.
    for (auto it = universals.rbegin(); it != universals.rend(); ++it) {
        const int r = *it / maxCol, c = *it % maxCol;
        for (const Dir& d : kDirs) {
            const int nr = r + d.dr, nc = c + d.dc;
            if (nr < 0 || nc < 0 || nr >= rows || nc >= cols) continue;
            SpriteEx* q = swappable(this, nr, nc);
            if (!q || isJuice(q)) continue;
            tipTag1 = *it;
            tipTag2 = tagOf(nr, nc);
            tipTag3 = tags::kNoThirdCell;
            return true;
        }
    }
    // No move: forget the old hint rather than blink cells that no longer make one.
    tipTag1 = tipTag2 = tipTag3 = tags::kNoCell;
    return false;
}
