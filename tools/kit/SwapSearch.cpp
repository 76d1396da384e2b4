#include "kit/SwapSearch.h"

#include <algorithm>
#include <utility>

namespace {

int colourAt(const SwapGrid& k, int r, int c) {
    if (r < 0 || c < 0 || r >= int(k.size()) || c >= int(k[r].size())) return -1;
    return k[r][c].colour;
}

int runThrough(const SwapGrid& k, int r, int c) {
    const int want = colourAt(k, r, c);
    if (want < 0) return 0;
    auto count = [&](int dr, int dc) {
        int n = 0;
        while (colourAt(k, r + dr * (n + 1), c + dc * (n + 1)) == want) ++n;
        return n;
    };
    return std::max(1 + count(0, -1) + count(0, 1), 1 + count(-1, 0) + count(1, 0));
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
                const int run = std::max(runThrough(k, r, c), runThrough(k, r2, c2));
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
