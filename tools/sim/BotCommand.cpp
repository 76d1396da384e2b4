/*
 * Plays one level `runs` times through runForked and prints a single line of JSON. The first
 * callback plays a game, in a worker when there are several jobs; the second runs in this process,
 * so it can append to `games` without a lock.
 */
#include "BotCommand.h"

#include <chrono>
#include <cstdio>

#include "Batch.h"

int botRun(const BotArgs& args) {
    const RunOptions& run = args.run;
    const long level = args.level;
    BotGameOptions o;
    o.driver.packageRoot = run.assets;
    o.driver.levelsDir = run.levelsDir;
    o.driver.level = int(level);
    const long runs = run.runs, seed = run.seed, jobs = run.jobs;
    std::vector<BotGameResult> games;
    const auto t0 = std::chrono::steady_clock::now();
    runForked(
        int(runs), int(jobs),
        [&](int k) {
            BotGameOptions one = o;
            // Seed 100 with 3 runs plays seeds 100, 101 and 102, whichever worker takes them.
            one.driver.clockStart = double(seed + k);
            return playBotGame(one).toLine();
        },
        [&](int k, const std::string& line) {
            BotGameResult r;
            // The line carries no seed when a worker died, so it is rebuilt from the task number.
            if (!BotGameResult::fromLine(line, r)) {
                r.level = o.driver.level;
                r.seed = seed + k;
                r.result = "died";
                r.note = "worker died";
            }
            games.push_back(r);
        });
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::string json = summaryJson(o.driver.level, games);
    // Inserted just before the closing brace.
    json.insert(json.size() - 1, ", \"seed\":" + std::to_string(seed) + ", \"jobs\":" + std::to_string(jobs) +
                                     ", \"wallSeconds\":" + std::to_string(int(secs + 0.5)));
    std::printf("%s\n", json.c_str());
    return 0;
}
