// plumtwist: the desktop game. `plumtwist --help` lists the options.
#include <csignal>
#include <cstdio>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/DesktopRun.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    // Over a file-size limit a write should fail (and the save say so), not
    // kill the game and everything it has not saved yet.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef __GLIBC__
    // One heap for every thread: the start's picture decoders would each
    // leave a heap of their own behind, megabytes kept resident for good.
    mallopt(M_ARENA_MAX, 1);
    // Blocks of a MB or more (pictures' pixels) mapped on their own and
    // unmapped when freed. Left to itself glibc raises this threshold after
    // the first such free, and later pictures then leave holes in the heap
    // that it cannot give back: 1.7 MB more resident each time a level opened.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    CommandLine cl;
    if (const int rc = parseCommandLine(argc, argv, cl); rc >= 0) return rc;
    DesktopRun run;
    return run.run(cl);
}
