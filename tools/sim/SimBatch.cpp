#include "SimBatch.h"

#include <time.h>

#include "board/GameScene.h"
#include "kit/LevelDriver.h"
#include "resolve/HintedSwap.h"

namespace {

// Processor time of this thread: not lengthened by other programs sharing the machine.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

BatchResult playBatch(const std::string& packageRoot, const std::vector<BatchGame>& games) {
    BatchResult out;
    const double begun = threadSeconds();
    for (const BatchGame& game : games) {
        LevelDriverOptions o;
        o.packageRoot = packageRoot;
        o.levelsDir = game.levelsDir;
        o.level = game.level;
        o.clockStart = double(game.seed);
        // A pending lesson refuses every swap but its own: the bench plays the level.
        o.keepTutorials = false;
        LevelDriver driver;
        if (!driver.start(o, out.error)) {
            out.error = "level " + std::to_string(game.level) + ": " + out.error;
            break;
        }
        ++out.games;
        for (int m = 0; m < game.maxMoves; ++m) {
            GameScene* g = driver.scene();
            const bool ready = g && (driver.isIdle() || (!driver.hasSettled() && driver.waitUntilIdle()));
            int r1, c1, r2, c2;
            if (!ready || g->over || g->resultShown || !hintedSwap(*g, r1, c1, r2, c2)) break;
            const int score = g->score, stepTime = g->stepTime;
            driver.drag(r1, c1, r2, c2);
            driver.stepUntilIdle();
            // A refused swap is no move played, and the hint would only ask for it again.
            if (g->score == score && g->stepTime == stepTime) {
                ++out.refused;
                break;
            }
            ++out.moves;
        }
        driver.stop();
    }
    out.cpuSeconds = threadSeconds() - begun;
    return out;
}
