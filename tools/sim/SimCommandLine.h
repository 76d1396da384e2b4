// plumtwist-sim's command line: the subcommands play, bot, sweep, validate
// and bench with their options, read by CLI11. `plumtwist-sim --help` and
// `plumtwist-sim COMMAND --help` describe every option with its default.
#pragma once

#include <string>
#include <vector>

#include "RunOptions.h"
#include "Validate.h"

struct PlayArgs {
    std::string levelsDir, layoutFile, profileFile, assets;
    long level = 0, seed = 1, coins = -1, lives = -1;
    bool props[3] = {false, false, false};
    bool noTutorials = false;
    std::vector<std::string> moves;
};

struct BotArgs {
    RunOptions run;
    long level = 0;
};

struct SweepArgs {
    RunOptions run;
    std::vector<int> levels;  // empty: every level
    bool calibrate = false;
    std::string outDir, planFile;
};

struct SimCommand {
    std::string name;  // "play", "bot", "sweep", "validate" or "bench"
    PlayArgs play;
    BotArgs bot;
    SweepArgs sweep;
    ValidateOptions validate;
};

// -1: run `out`. 0: help was printed. 2: refused, with one line on standard
// error naming the option or value (a bare call prints the help there).
int parseSimCommandLine(int argc, const char* const* argv, const std::string& packageRoot,
                        const std::string& sourceRoot, SimCommand& out);

// "A..B" within 1..hi, A <= B.
bool readLevelSpan(const std::string& v, long hi, long& first, long& last);
