// The options bot and sweep share (runs, seed, jobs, assets, a levels
// directory); SimCommandLine reads them in one place so that their ranges
// and messages agree.
#pragma once

#include <string>

struct RunOptions {
    long runs = 10;
    long seed = 1;  // the first game's clock start; game k starts at seed + k
    long jobs = 1;
    std::string assets;     // the package root
    std::string levelsDir;  // "" : assets + "/xml"
};

// One line "plumtwist-sim: why" on standard error; returns 2.
int usageError(const std::string& why);
