/*
 * Turns the tip tags into a concrete drag. Each tag is row * cols + col, so division and remainder
 * give the cell back. currentSwap lets the check rewrite the tags, has hintedSwap read them, then
 * restores the old ones.
 */
#include "resolve/HintedSwap.h"

#include <cstdlib>

#include "board/GameScene.h"
#include "board/Tags.h"

bool hintedSwap(const GameScene& g, int& r1, int& c1, int& r2, int& c2) {
    const int cols = g.maxCol;
    if (cols <= 0 || g.tipTag1 < 0 || g.tipTag2 < 0) return false;
    r1 = g.tipTag1 / cols, c1 = g.tipTag1 % cols;
    if (g.tipTag3 == tags::kNoThirdCell) {
        r2 = g.tipTag2 / cols, c2 = g.tipTag2 % cols;
        return true;
    }
    if (g.tipTag3 < 0) return false;
    const int ar = g.tipTag2 / cols, ac = g.tipTag2 % cols;
    const int br = g.tipTag3 / cols, bc = g.tipTag3 % cols;
    const int d[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& dd : d) {
        const int nr = r1 + dd[0], nc = c1 + dd[1];
        // With hinted cells (3,3), (2,4) and (2,5), the neighbour above, (2,3), shares row 2 and
        // lies one and two columns from the others, so the drag goes up.
        const bool row = nr == ar && nr == br && std::abs(nc - ac) <= 2 && std::abs(nc - bc) <= 2;
        const bool col = nc == ac && nc == bc && std::abs(nr - ar) <= 2 && std::abs(nr - br) <= 2;
        if ((row || col) && !(nr == ar && nc == ac) && !(nr == br && nc == bc)) {
            r2 = nr, c2 = nc;
            return true;
        }
    }
    return false;
}

bool currentSwap(GameScene& g, int& r1, int& c1, int& r2, int& c2) {
    const int t1 = g.tipTag1, t2 = g.tipTag2, t3 = g.tipTag3;
    const bool found = g.detectionDsying(g.maxRow, g.maxCol) && hintedSwap(g, r1, c1, r2, c2);
    g.tipTag1 = t1, g.tipTag2 = t2, g.tipTag3 = t3;
    return found;
}
