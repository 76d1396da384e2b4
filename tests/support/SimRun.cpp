/*
 * Runs the simulator through a shell, reading standard output from a pipe while standard error
 * goes to a temporary file, read once the process has ended.
 */
#include "support/SimRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

const std::string& simPath() {
    static const std::string path = std::string(PT_BINARY_DIR) + "/plumtwist-sim";
    return path;
}

bool simBuilt() {
    return bool(std::ifstream(simPath()));
}

SimRun runSim(const std::string& args, const std::string& cwd) {
    SimRun r;
    // The quotes let cwd hold spaces; args stays unquoted, so the shell splits it into words.
    const std::string in = cwd.empty() ? "" : "cd '" + cwd + "' && ";
    char errFile[] = "/tmp/pt-sim-err-XXXXXX";
    const int fd = mkstemp(errFile);
    if (fd < 0) return r;
    close(fd);
    FILE* p = popen((in + simPath() + " " + args + " 2>'" + errFile + "'").c_str(), "r");
    if (p) {
        char buf[4096];
        // The pipe is read to its end before pclose() waits, or a long output could fill it and
        // block both sides.
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::ifstream e(errFile, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(e), {});
    }
    std::remove(errFile);
    return r;
}
