// Many games in one process, one after another, each played by its hints:
// what the benchmark (and any bot that plays many games) uses, so a run pays
// no process start per game.
#pragma once

#include <string>
#include <vector>

struct BatchGame {
    std::string levelsDir;  // folder of EraseGame N .xml files
    int level = 1;
    int seed = 1;
    int maxMoves = 100;  // hinted moves at most; the game stops earlier when it ends
};

struct BatchResult {
    int games = 0;
    int moves = 0;          // hinted swaps the game took
    int refused = 0;        // games that ended on a hinted swap the game refused
    double cpuSeconds = 0;  // this thread's processor time, start-up of each game included
    std::string error;      // "" when every game started
};

BatchResult playBatch(const std::string& packageRoot, const std::vector<BatchGame>& games);
