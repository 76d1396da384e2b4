#include "kit/SwapSearch.h"

#include <algorithm>
#include <utility>

namespace {

int colourAt(const SwapGrid& k, int r, int c) {
    if (r < 0 || c < 0 || r >= int(k.size()) || c >= int(k[r].size())) return -1;
    return k[r][c].colour;
}

// The members of the lines through (r, c) on the swapped grid, walking out
// from it and stopping at the partner's cell (pr, pc): the partner's piece
// moved away, so a same-colour swap beside a line already on the board makes
// nothing new. Returns the longest line's length through (r, c); `members`,
// when given, gets the other cells of each line of three or more.
int linesThrough(const SwapGrid& k, int r, int c, int pr, int pc, std::vector<SwapAt>* members) {
    const int want = colourAt(k, r, c);
    if (want < 0) return 0;
    int longest = 1;
    for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const std::size_t mark = members ? members->size() : 0;
        int n = 0;
        for (const int sign : {-1, 1})
            for (int rr = r + sign * dr, cc = c + sign * dc;; rr += sign * dr, cc += sign * dc) {
                if ((rr == pr && cc == pc) || colourAt(k, rr, cc) != want) break;
                ++n;
                if (members) members->push_back({rr, cc});
            }
        longest = std::max(longest, 1 + n);
        if (members && n < 2) members->resize(mark);
    }
    return longest;
}

bool takes(const SwapCell& universal, const SwapCell& other, UniversalPartner partner) {
    if (!universal.universal) return false;
    return partner == UniversalPartner::Coloured ? other.colour >= 0 : !other.juice;
}

}  // namespace

std::vector<FoundSwap> findSwaps(const SwapGrid& grid, UniversalPartner partner) {
    SwapGrid k = grid;  // swapped in place while a line is measured
    std::vector<FoundSwap> out;
    const int rows = int(k.size());
    for (int r = 0; r < rows; ++r) {
        const int cols = int(k[r].size());
        for (int c = 0; c < cols; ++c) {
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr, c2 = c + dc;
                if (r2 >= rows || c2 >= int(k[r2].size())) continue;
                const SwapCell a = k[r][c], b = k[r2][c2];
                if (!a.movable || !b.movable) continue;
                std::swap(k[r][c], k[r2][c2]);
                const int run =
                    std::max(linesThrough(k, r, c, r2, c2, nullptr), linesThrough(k, r2, c2, r, c, nullptr));
                std::swap(k[r][c], k[r2][c2]);
                SwapKind kind = SwapKind::None;
                if ((a.special || a.universal) && (b.special || b.universal))
                    kind = SwapKind::Combination;
                else if (takes(a, b, partner) || takes(b, a, partner))
                    kind = SwapKind::Universal;
                else if (!a.universal && !b.universal && run >= 3)
                    kind = SwapKind::Line;
                out.push_back({r, c, r2, c2, kind, run});
            }
        }
    }
    return out;
}

std::vector<SwapAt> lineAfterSwap(const SwapGrid& grid, SwapAt from, SwapAt to) {
    std::vector<SwapAt> members;
    const auto inside = [&](SwapAt a) {
        return a.row >= 0 && a.col >= 0 && a.row < int(grid.size()) && a.col < int(grid[a.row].size());
    };
    if (!inside(from) || !inside(to)) return members;
    SwapGrid k = grid;
    std::swap(k[from.row][from.col], k[to.row][to.col]);
    linesThrough(k, to.row, to.col, from.row, from.col, &members);
    return members;
}
