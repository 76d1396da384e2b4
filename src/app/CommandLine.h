// The desktop program's command line.
#pragma once

#include <string>

struct CommandLine {
    bool offscreen = false;
    bool fixedStep = false;
    bool hasSeed = false;
    long seed = 0;
    int level = 0;  // 0: the normal start
    std::string script, record, dataDir, assets;
    // The test store's answer to a purchase: ask the player, approve or decline.
    enum class Store { Ask, Approve, Decline } store = Store::Ask;
    std::string stats;  // frame statistics file ("": none)
};

// -1: go on with `out`. 0: --help was printed. 2: the command line was
// refused, with one line on standard error that names the option or value.
int parseCommandLine(int argc, const char* const* argv, CommandLine& out);

// Data directory when none is given: $XDG_DATA_HOME/plumtwist, else
// $HOME/.local/share/plumtwist, else ./plumtwist-data.
std::string defaultDataDir();
