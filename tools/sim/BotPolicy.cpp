#include "BotPolicy.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "MemoryCheckpoint.h"
#include "SimOutput.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/LevelDriver.h"
#include "kit/SwapSearch.h"
#include "platform/Headless.h"

namespace {

constexpr double kRefused = -1e18;
constexpr double kLost = -1e15;
constexpr double kOutOfMoves = -1e14;
constexpr double kWon = 1e12;
constexpr int kDecideFrames = 60 * 300;  // a decided level opens its dialog within 300 s

// Netted fruits are not movable but still take part in lines.
struct Cell : SwapCell {
    int countdown = -1;
};

Cell cellAt(const GameScene& g, int r, int c) {
    Cell out;
    if (!g.boardBatch || !g.isPlayableCell(r, c)) return out;
    if (SpriteEx* p = cells::pieceAt(&g, r, c)) {
        if (p->getBarrierIce() == 0 && p->isVisible()) {
            const int t = p->getType();
            out.movable = true;
            out.universal = t == kTypeUniversal;
            out.juice = t == kTypeJuice1 || t == kTypeJuice2;
            if (t >= 0 && t < 30) {
                out.colour = t % 6;
                out.special = t / 6 >= 1 && t / 6 <= 3;
                if (t / 6 == 4) out.countdown = p->getisLife();
            }
            return out;
        }
    }
    if (SpriteEx* o = cells::obstacleAt(&g, r, c)) {
        if (o->getBothBarrAndCustom() && o->getType() >= 0) out.colour = o->getType() % 6;
    }
    return out;
}

using Grid = std::vector<std::vector<Cell>>;

Grid gridOf(const GameScene& g) {
    Grid grid(g.maxRow, std::vector<Cell>(g.maxCol));
    for (int r = 0; r < g.maxRow; ++r)
        for (int c = 0; c < g.maxCol; ++c) grid[r][c] = cellAt(g, r, c);
    return grid;
}

// What the position is worth for the level's goals, in goal units (one
// fruit, one ice sheet, one juice box, one special fired) times 1000.
double positionValue(const GameScene& g) {
    const Grid grid = gridOf(g);
    const std::string& kind = g.goalKind;
    const bool score = kind == "targetScore";
    const bool specialGoal = kind.rfind("CleanBoth", 0) == 0 || kind == "CleanSprint" ||
                             kind == "CleanBlow" || kind == "CleanUniversial";
    double v = 0;
    if (score) {
        v += g.score;  // the target is met by score alone; more is more stars
    } else {
        int remaining = 0;
        for (int k : g.goalCount) remaining += k > 0 ? k : 0;
        v -= 1000.0 * remaining;
        v += 0.4 * g.score;
    }
    std::set<int> exitCols;
    for (int c = 0; c < g.maxCol; ++c)
        if (!g.juiceSpawnCells.count(rowAndCol{-1, c})) exitCols.insert(c);
    int specials = 0, adjacentSpecials = 0;
    for (int r = 0; r < g.maxRow; ++r) {
        for (int c = 0; c < g.maxCol; ++c) {
            const Cell& x = grid[r][c];
            if (x.special || x.universal) {
                ++specials;
                if (c + 1 < g.maxCol && (grid[r][c + 1].special || grid[r][c + 1].universal))
                    ++adjacentSpecials;
                if (r + 1 < g.maxRow && (grid[r + 1][c].special || grid[r + 1][c].universal))
                    ++adjacentSpecials;
            }
            if (x.juice) {
                int dist = 99;
                for (int e : exitCols) dist = std::min(dist, std::abs(e - c));
                v += 150.0 * r - 300.0 * (dist == 99 ? 9 : dist);
            }
            // A countdown fruit near zero ends the level: clear it in time.
            if (x.countdown >= 0)
                v -= x.countdown <= 2 ? 20000.0 / (x.countdown + 1) : 300.0 * (16 - x.countdown);
        }
    }
    v += (specialGoal ? 1500.0 : score ? 250.0 : 400.0) * specials;
    if (kind.rfind("CleanBoth", 0) == 0) v += 4000.0 * adjacentSpecials;
    return v;
}

// The outcome after a swap has been played out.
double outcomeValue(const GameScene& g, bool accepted) {
    if (!accepted) return kRefused;
    const std::string r = resultOf(g);
    const bool won = g.goalReached && (g.goalKind != "targetScore" || g.stepTime <= 0);
    if (won) return kWon + 1000.0 * g.stepTime + g.score;
    if (r == "lost" || (g.over && !g.goalReached)) return kLost + g.score;
    if (r == "outOfMoves" || (g.stepOrTime && g.stepTime <= 0 && !g.goalReached))
        return kOutOfMoves + g.score;
    return positionValue(g);
}

// What the swap leads to, played on the running session.
double playOut(LevelDriver& d, const BotSwap& s) {
    GameScene* g = d.scene();
    const SimSnapshot before = snapshotOf(*g);
    if (!playSwap(d, s, nullptr)) return kRefused;
    return outcomeValue(*g, snapshotOf(*g).changedBy(before, false));
}

// Plays the swap in a child process and sends back what it led to.
double tryOnCopy(LevelDriver& d, const BotSwap& s) {
    int fds[2];
    if (pipe(fds) != 0) return kRefused;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return kRefused;
    }
    if (pid == 0) {
        close(fds[0]);
        const double v = playOut(d, s);
        const ssize_t n = write(fds[1], &v, sizeof v);
        _exit(n == sizeof v ? 0 : 1);  // no destructors: the parent owns the session and its files
    }
    close(fds[1]);
    double v = kRefused;
    if (read(fds[0], &v, sizeof v) != sizeof v) v = kRefused;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return v;
}

}  // namespace

std::vector<BotSwap> legalSwaps(const GameScene& g) {
    const Grid cells = gridOf(g);
    SwapGrid grid(cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) grid[r].assign(cells[r].begin(), cells[r].end());
    std::vector<BotSwap> out;
    for (const FoundSwap& s : findSwaps(grid, UniversalPartner::AnyButJuice))
        if (s.kind != SwapKind::None) out.push_back({s.row, s.col, s.row2, s.col2});
    return out;
}

bool playSwap(LevelDriver& d, const BotSwap& s, int* goalsMetLeft) {
    GameScene* g = d.scene();
    const bool lookAhead = !goalsMetLeft;
    d.drag(s.row, s.col, s.row2, s.col2);
    // Frame by frame until the goals are met, so the moves (or seconds)
    // left are read before the bonus uses them up.
    const bool metBefore = g->goalReached;
    for (int f = 0; f < kDecideFrames; ++f) {
        if (!metBefore && g->goalReached) {
            if (goalsMetLeft) *goalsMetLeft = g->stepTime;
            if (lookAhead) return true;  // a look-ahead needs no bonus
            break;
        }
        if (f > 0 && d.isIdle()) return true;
        if (lookAhead && (g->over || resultOf(*g) != "playing")) return true;
        if (resultOf(*g) != "playing") break;
        eng::Headless::step();
    }
    if (d.stepUntilIdle() == Rest::Timeout) return false;
    if (d.isIdle()) return true;
    // A decided level plays its banner (and after a win the bonus) before
    // its dialog opens; wait for it so the score is the final one.
    for (int f = 0; f < kDecideFrames && g->resultShown && resultOf(*g) == "playing"; ++f)
        eng::Headless::step();
    return !(g->resultShown && resultOf(*g) == "playing");
}

int chooseSwap(LevelDriver& d, const std::vector<BotSwap>& swaps) {
    // In static storage so that its copy's memory is reused from move to move.
    static MemoryCheckpoint checkpoint;
    static const bool forkOnly =
        std::getenv("PT_LOOKAHEAD_FORK") != nullptr || !MemoryCheckpoint::available();
    static bool toldWhy = false;
    std::string why;
    checkpoint.clearKept();
    // The driver is on the caller's stack, which the copy does not cover, and
    // the look-ahead's touches and steps write its counters.
    const bool inPlace = !forkOnly && checkpoint.keep(&d, sizeof d) && checkpoint.take(why);
    if (!inPlace && !forkOnly && !toldWhy) {
        std::fprintf(stderr, "plumtwist-sim: the look-ahead forks a copy for each swap: %s\n", why.c_str());
        toldWhy = true;
    }
    int best = -1;
    double bestValue = kRefused;
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        double v = kRefused;
        if (inPlace) {
            v = playOut(d, swaps[i]);
            // Cannot happen short of the kernel refusing to map memory back;
            // the session is then lost, and its worker reports the game as died.
            if (!checkpoint.restore()) {
                std::fprintf(stderr, "plumtwist-sim: the look-ahead cannot undo a swap: %s\n",
                             checkpoint.failure());
                _exit(3);
            }
        } else {
            v = tryOnCopy(d, swaps[i]);
        }
        if (v > bestValue) {
            bestValue = v;
            best = int(i);
        }
    }
    return best;
}
