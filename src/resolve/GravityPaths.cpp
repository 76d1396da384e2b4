// Fall paths: straight falls (through missing rows and portals), corner
// slides into sheltered cells, the slides beside an obstacle, the slide
// predicates and the collision rule. Paths are computed from current tags.
//
// Hazard: portals chain (an exit may fall onto another entry). A level whose
// portals feed each other in a ring would loop for ever, so one path takes at
// most as many portal jumps as there are portals.
#include <cmath>
#include <functional>

#include "board/CellAccess.h"

using namespace cells;

namespace {

bool occupied(const GameScene* s, int row, int col) {
    return pieceAt(s, row, col) || obstacleAt(s, row, col);
}

bool missingRow(const GameScene* s, int row) {
    return s->missRows.count(row) != 0;
}
bool missingCol(const GameScene* s, int col) {
    return s->missCols.count(col) != 0;
}

// Row of the nearest obstacle-layer node above (row, col), or -1.
int obstacleAbove(const GameScene* s, int row, int col) {
    for (int r = row - 1; r >= 0; --r) {
        if (obstacleAt(s, r, col)) return r;
    }
    return -1;
}

bool inPath(const GameScene::FallPath& path, int row, int col) {
    for (const rowAndCol& p : path) {
        if (p.row == row && p.col == col) return true;
    }
    return false;
}

// The diagonal-slide walk both slide searches share. From the cell above
// `row`, the piece slides one column and one row per step (columns from
// firstCol, `step` apart, at most `reach` from `col`), each diagonal cell
// taken only when `diagonalOk` says so, and after each one falls straight
// down its column, through a portal when one is on the way. Fills `out`
// with `start` and the legs, and returns whether any cell was reached.
struct SlideWalk {
    int row = 0, col = 0;
    rowAndCol start;
    int firstCol = 0, step = 1, reach = 0;
    std::function<bool(int, int)> diagonalOk;  // may the piece take this diagonal cell
    std::function<bool(int, int)> goOnAfter;   // may the walk go on past it
    std::function<bool(int, int)> skipInFall;  // cells of the fall passed over
};

bool slideWalk(GameScene* s, const SlideWalk& w, GameScene::FallPath& out) {
    GameScene::FallPath path(1, w.start);
    int collected = 0;
    bool goOn = true, portalTaken = false;
    rowAndCol lastCell{-1, -1};
    auto collect = [&](int r, int c) {
        ++collected;
        lastCell = {r, c};
    };
    for (int k = 1;; ++k) {
        const int c = w.firstCol + w.step * (k - 1);
        if (w.step < 0 ? (c < 0 || c < w.col - w.reach) : (c >= s->maxCol || c > w.col + w.reach)) break;
        if (!goOn || k <= collected || missingCol(s, c)) break;
        const int r0 = w.row + k;
        if (r0 >= s->maxRow || occupied(s, r0, c) || missingRow(s, r0)) break;
        if (!w.diagonalOk(r0, c)) break;
        collect(r0, c);
        goOn = w.goOnAfter(r0, c);
        // The first cell of the column is itself an entry: stop on it; the
        // next wave's straight fall takes the portal.
        if (portalAt(s, r0, c)) break;
        bool endWalk = false;
        for (int r = r0 + 1; r < s->maxRow; ++r) {
            if (occupied(s, r, c)) break;
            if (missingRow(s, r)) continue;
            if (w.skipInFall(r, c)) continue;
            if (const DoorRecord* door = portalAt(s, r, c)) {
                if (!inBoard(s, door->exitRow, door->exitCol) || occupied(s, door->exitRow, door->exitCol)) {
                    // Exit blocked: the piece stops on the entry.
                    collect(r, c);
                    endWalk = true;
                    break;
                }
                path.push_back({r, c});
                GameScene::FallPath below;
                if (s->isCanUprightness(door->exitRow, door->exitCol, below)) {
                    path.insert(path.end(), below.begin(), below.end());
                } else {
                    // Nothing below the exit: land on it.
                    path.push_back({door->exitRow, door->exitCol});
                    path.push_back({door->exitRow, door->exitCol});
                }
                ++collected;
                portalTaken = true;
                endWalk = true;
                break;
            }
            collect(r, c);
        }
        if (endWalk) break;
    }
    if (collected == 0) return false;
    if (!portalTaken) path.push_back(lastCell);
    out = std::move(path);
    return true;
}

}  // namespace

void GameScene::isIntransmitDoorVec(int& row, int& col, int, FallPath& path, bool& atPortal) {
    atPortal = false;
    const DoorRecord* door = portalAt(this, row, col);
    if (!door) return;
    atPortal = true;
    path.push_back({row, col});
    if (occupied(this, door->exitRow, door->exitCol) || !inBoard(this, door->exitRow, door->exitCol)) {
        path.clear();
        return;
    }
    path.push_back({door->exitRow, door->exitCol});
    row = door->exitRow;
    col = door->exitCol;
}

bool GameScene::isCanUprightness(int row, int col, FallPath& path) {
    path.clear();
    int r = row, c = col;
    bool atPortal = false;
    isIntransmitDoorVec(r, c, row, path, atPortal);
    if (atPortal && path.empty()) return false;

    std::size_t jumps = atPortal ? 1 : 0;
    bool started = false;
    int last = r;
    for (int i = r + 1; i < maxRow; ++i) {
        if (occupied(this, i, c)) break;
        if (missingRow(this, i)) continue;
        if (!started) {
            path.push_back({r, c});
            started = true;
        }
        if (const DoorRecord* door = portalAt(this, i, c)) {
            path.push_back({i, c});
            if (jumps >= doorList.size() || !inBoard(this, door->exitRow, door->exitCol) ||
                occupied(this, door->exitRow, door->exitCol))
                break;
            ++jumps;
            path.push_back({door->exitRow, door->exitCol});
            r = door->exitRow;
            c = door->exitCol;
            last = r;
            i = r;  // the scan goes on below the exit
            continue;
        }
        last = i;
    }
    if (path.empty()) return false;
    if (path.size() % 2 == 1) path.push_back({last, c});
    return true;
}

bool GameScene::isCanCloseCorner(int row, int col, FallPath& path) {
    path.clear();
    if (!isTopForStraight(row, col)) return false;

    const int reach = std::abs(maxRow - 1 - row);
    auto trySide = [&](bool toLeft) -> bool {
        if (!getMinBarrier(row, col, toLeft)) return false;
        SlideWalk w;
        w.row = row, w.col = col, w.start = {row, col};
        w.firstCol = toLeft ? col - 1 : col + 1, w.step = toLeft ? -1 : 1, w.reach = reach;
        w.diagonalOk = [this](int r, int c) {
            return straightLineHaveBarrier(r, c) && topBarrierHave(r, c) &&
                   topBarrierHavIsStartRowAndCol(r, c);
        };
        w.goOnAfter = [](int, int) { return true; };
        w.skipInFall = [](int, int) { return false; };
        return slideWalk(this, w, path);
    };

    if (trySide(true)) return true;
    if (trySide(false)) return true;
    path.clear();
    return false;
}

void GameScene::RowColBuPosition(int row, int col, FallPath& leftPath, FallPath& rightPath) {
    leftPath.clear();
    rightPath.clear();
    const int reach = std::abs(maxRow - 1 - row);

    auto slide = [&](bool fromLeft, FallPath& out) {
        const int startCol = fromLeft ? col - 1 : col + 1;
        SpriteEx* piece = pieceAt(this, row, startCol);
        if (!piece || !isIdle(piece)) return;
        // The right-hand piece keeps off the cells the left-hand one takes.
        const bool avoidLeft = !fromLeft;
        SlideWalk w;
        w.row = row, w.col = col, w.start = {row, startCol};
        w.firstCol = col, w.step = fromLeft ? 1 : -1, w.reach = reach;
        w.diagonalOk = [&, avoidLeft](int r, int c) {
            return topBarrierHavIsStartRowAndCol(r, c) && !(avoidLeft && inPath(leftPath, r, c));
        };
        w.goOnAfter = [this, fromLeft](int r, int c) { return getMinBarrier(r + 1, c, !fromLeft); };
        w.skipInFall = [&, avoidLeft](int r, int c) { return avoidLeft && inPath(leftPath, r, c); };
        slideWalk(this, w, out);
    };

    if (col - 1 >= 0) slide(true, leftPath);
    if (col + 1 < maxCol) slide(false, rightPath);
}

bool GameScene::ifCossionCurrentAndLastOne(const FallPath& lastPath, const FallPath& path) {
    struct DT_ROW {
        int row;
        double time;
    };
    const double step = double(actionTime);
    auto records = [&](const FallPath& p) {
        std::vector<DT_ROW> out;
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            const rowAndCol& a = p[i];
            const rowAndCol& b = p[i + 1];
            if (a.col == b.col) continue;
            const int t = a.row + std::abs(b.col - a.col);
            const double time = std::abs(t - a.row) * step;
            if (b.row > t && time > 0) out.push_back({t, time});
        }
        return out;
    };
    if (!path.empty()) {
        for (const DT_ROW& d : records(lastPath)) {
            if (std::fabs((d.row - path.front().row) * step - d.time) < 1e-9) return false;
        }
    }
    if (!lastPath.empty()) {
        for (const DT_ROW& d : records(path)) {
            if (std::fabs((d.row - lastPath.front().row) * step - d.time) < 1e-9) return false;
        }
    }
    return true;
}

bool GameScene::straightLineHaveBarrier(int row, int col) {
    if (col < 0) return true;
    const int top = obstacleAbove(this, row, col);
    if (top < 0) return false;
    for (int r = top; r <= row - 1; ++r) {
        if (pieceAt(this, r, col)) return false;
    }
    return true;
}

bool GameScene::topBarrierHave(int row, int col) {
    if (col < 0) return false;
    const int top = obstacleAbove(this, row, col);
    if (top < 0) return false;
    const bool leftClosed = col == 0 || pieceAt(this, top, col - 1);
    const bool rightClosed = col + 1 >= maxCol || pieceAt(this, top, col + 1);
    return !(leftClosed && rightClosed);
}

bool GameScene::topBarrierHavIsStartRowAndCol(int row, int col) {
    if (col < 0) return true;
    const int top = obstacleAbove(this, row, col);
    if (top < 0) return true;
    if (top != 0) {
        for (const rowAndCol& c : spawnCells) {
            if (c.col == col && c.row >= top) return false;
        }
    }
    return true;
}

bool GameScene::isTopForStraight(int row, int col) {
    if (col < 0) return false;
    int top = obstacleAbove(this, row, col);
    if (top < 0) top = 0;
    for (const rowAndCol& c : spawnCells) {
        if (c.col == col && c.row == top + 1) return false;
    }
    for (int r = row - 1; r >= top; --r) {
        if (pieceAt(this, r, col)) return row - 1 >= 0 && missingRow(this, row - 1);
    }
    return true;
}

bool GameScene::getMinBarrier(int row, int col, bool toLeft) {
    const int n = toLeft ? col - 1 : col + 1;
    if (n < 0 || n >= maxCol) return false;
    const int top = obstacleAbove(this, row, n);
    if (top < 0) return false;
    for (int r = row - 1; r >= top; --r) {
        SpriteEx* p = pieceAt(this, r, col);
        if (p && isIdle(p)) return row - 1 >= 0 && missingRow(this, row - 1);
    }
    return true;
}
