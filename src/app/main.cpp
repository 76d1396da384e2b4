// plumtwist: the desktop game. See README "Playing" for the options.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DesktopRun.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, cl, error)) {
        eng::log("%s (see --help)", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    DesktopRun run;
    return run.run(cl);
}
