// plumtwist in a browser: the desktop program's run, with the page's
// animation frames driving it instead of a loop of our own. The page passes
// the command line (see index.html) and has mounted the data directory on
// IndexedDB before main runs.
#include <emscripten.h>

#include <string>

#include "app/CommandLine.h"
#include "app/DesktopRun.h"
#include "platform/Log.h"

namespace {

DesktopRun* gRun = nullptr;

EM_JS(void, pageGameEnded, (int code), {
    if (Module.onGameEnded) Module.onGameEnded(code);
});

void onAnimationFrame(void*) {
    if (gRun->frame()) return;
    emscripten_cancel_main_loop();
    int code = gRun->finish();
    delete gRun;
    gRun = nullptr;
    pageGameEnded(code);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, cl, error)) {
        eng::log("%s", error.c_str());
        pageGameEnded(2);
        return 2;
    }
    // Lives for the whole page: the main loop below returns to the browser
    // and leaves this stack frame behind.
    gRun = new DesktopRun;
    int rc = gRun->start(cl, false);
    if (rc != 0) {
        delete gRun;
        gRun = nullptr;
        pageGameEnded(rc);
        return rc;
    }
    // 0 frames per second: the browser's animation frames, usually 60.
    emscripten_set_main_loop_arg(onAnimationFrame, nullptr, 0, 1);
    return 0;
}
