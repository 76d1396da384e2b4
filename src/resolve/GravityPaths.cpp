// Fall paths: straight falls (through missing rows and portals), corner
// slides into sheltered cells, the slides beside an obstacle, the slide
// predicates and the collision rule. Paths are computed from current tags.
//
// Hazard: portals chain (an exit may fall onto another entry). A level whose
// portals feed each other in a ring would loop for ever, so one path takes at
// most as many portal jumps as there are portals.
#include <cmath>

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
        path.assign(1, {row, col});
        if (!getMinBarrier(row, col, toLeft)) return false;
        int collected = 0;
        rowAndCol lastCell{-1, -1};
        bool portalTaken = false;
        for (int k = 1;; ++k) {
            const int c = toLeft ? col - k : col + k;
            if (toLeft ? (c < 0 || c < col - reach) : (c >= maxCol || c > col + reach)) break;
            if (k <= collected || missingCol(this, c)) break;
            const int r0 = row + k;
            if (r0 >= maxRow || occupied(this, r0, c) || missingRow(this, r0)) break;
            if (!straightLineHaveBarrier(r0, c) || !topBarrierHave(r0, c) ||
                !topBarrierHavIsStartRowAndCol(r0, c))
                break;
            ++collected;
            lastCell = {r0, c};
            if (portalAt(this, r0, c)) {
                // The first cell of the column is itself an entry: stop on it;
                // the next wave's straight fall takes the portal.
                break;
            }
            bool endWalk = false;
            for (int r = r0 + 1; r < maxRow; ++r) {
                if (occupied(this, r, c)) break;
                if (missingRow(this, r)) continue;
                if (const DoorRecord* door = portalAt(this, r, c)) {
                    if (!inBoard(this, door->exitRow, door->exitCol) ||
                        occupied(this, door->exitRow, door->exitCol)) {
                        // Exit blocked: the piece stops on the entry.
                        ++collected;
                        lastCell = {r, c};
                        endWalk = true;
                        break;
                    }
                    path.push_back({r, c});
                    FallPath below;
                    if (isCanUprightness(door->exitRow, door->exitCol, below)) {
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
                ++collected;
                lastCell = {r, c};
            }
            if (endWalk) break;
        }
        if (collected == 0) return false;
        if (!portalTaken) path.push_back(lastCell);
        return true;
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
        int collected = 0;
        bool goOn = true, portalTaken = false;
        rowAndCol lastCell{-1, -1};
        auto collect = [&](int r, int c) {
            if (collected == 0) out.push_back({row, startCol});
            ++collected;
            lastCell = {r, c};
        };
        for (int k = 1;; ++k) {
            const int c = fromLeft ? col + k - 1 : col - k + 1;
            if (fromLeft ? (c >= maxCol || c > col + reach) : (c < 0 || c < col - reach)) break;
            if (!goOn || k <= collected || missingCol(this, c)) break;
            const int r0 = row + k;
            if (r0 >= maxRow || occupied(this, r0, c) || missingRow(this, r0)) break;
            if (!topBarrierHavIsStartRowAndCol(r0, c)) break;
            if (!fromLeft && inPath(leftPath, r0, c)) break;
            collect(r0, c);
            goOn = getMinBarrier(r0 + 1, c, !fromLeft);
            if (portalAt(this, r0, c)) break;
            bool endWalk = false;
            for (int r = r0 + 1; r < maxRow; ++r) {
                if (occupied(this, r, c)) break;
                if (missingRow(this, r)) continue;
                if (!fromLeft && inPath(leftPath, r, c)) continue;
                if (const DoorRecord* door = portalAt(this, r, c)) {
                    if (!inBoard(this, door->exitRow, door->exitCol) ||
                        occupied(this, door->exitRow, door->exitCol)) {
                        collect(r, c);
                        endWalk = true;
                        break;
                    }
                    out.push_back({r, c});
                    FallPath below;
                    if (isCanUprightness(door->exitRow, door->exitCol, below)) {
                        out.insert(out.end(), below.begin(), below.end());
                    } else {
                        out.push_back({door->exitRow, door->exitCol});
                        out.push_back({door->exitRow, door->exitCol});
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
        if (collected > 0 && !portalTaken) out.push_back(lastCell);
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
