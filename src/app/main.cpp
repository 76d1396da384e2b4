// plumtwist: the desktop game. See README "Playing" for the options.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DesktopRun.h"

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "plumtwist: %s\n%s", error.c_str(), commandLineUsage());
        return 2;
    }
    if (cl.help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    DesktopRun run;
    return run.run(cl);
}
