// Runs the built plumtwist-sim with arguments (a shell command line) and
// collects its standard output, standard error and exit status.
#pragma once

#include <string>

struct SimRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out, err;
};

const std::string& simPath();
bool simBuilt();
// cwd: the working directory to run in ("" keeps the test's own).
SimRun runSim(const std::string& args, const std::string& cwd = "");
