#include "support/SimRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

const std::string& simPath() {
    static const std::string path = std::string(PT_BINARY_DIR) + "/plumtwist-sim";
    return path;
}

bool simBuilt() {
    return bool(std::ifstream(simPath()));
}

SimRun runSim(const std::string& args, const std::string& cwd) {
    SimRun r;
    const std::string in = cwd.empty() ? "" : "cd '" + cwd + "' && ";
    FILE* p = popen((in + simPath() + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
