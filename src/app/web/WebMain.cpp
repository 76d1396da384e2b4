// plumtwist in a browser: the desktop program's run, with the page's
// animation frames driving it instead of a loop of our own. The page passes
// the command line (see index.html) and has mounted the data directory on
// IndexedDB before main runs.
#include <emscripten.h>

#include <string>

#include "app/CommandLine.h"
#include "app/DesktopRun.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "resolve/HintedSwap.h"
#include "screens/ScreenName.h"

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

GameScene* runningLevel() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* n : scene->getChildren())
        if (auto* level = dynamic_cast<GameScene*>(n)) return level;
    return nullptr;
}

}  // namespace

// Read-only questions the page's tests ask the running game: the screen
// showing, where a board cell is on the screen (design points, origin bottom-left; -1 when no level
// board shows), and the swap the last possible-move check hints at.
extern "C" {
EMSCRIPTEN_KEEPALIVE float pt_cell_x(int row, int col) {
    eng::Vec2 at;
    std::string why;
    return gRun && gRun->scriptCellCentre(row, col, at, why) ? at.x : -1.0f;
}
EMSCRIPTEN_KEEPALIVE float pt_cell_y(int row, int col) {
    eng::Vec2 at;
    std::string why;
    return gRun && gRun->scriptCellCentre(row, col, at, why) ? at.y : -1.0f;
}
// "loading", "home", "map", "map, entry dialog for level 2", "level 6", ...
EMSCRIPTEN_KEEPALIVE const char* pt_screen() {
    static std::string text;
    text = describeScreen();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int pt_board_cols() {
    GameScene* level = runningLevel();
    return level && level->getBoardReady() ? level->maxCol : 0;
}
EMSCRIPTEN_KEEPALIVE int pt_board_rows() {
    GameScene* level = runningLevel();
    return level && level->getBoardReady() ? level->maxRow : 0;
}
// The tag of the piece a first tap has selected for a swap; -1 for none.
EMSCRIPTEN_KEEPALIVE int pt_selected() {
    GameScene* level = runningLevel();
    return level && level->getBoardReady() && level->touchCount == 1 ? level->firstTag : -1;
}
// The type code of the piece on a cell; -1000 for none (or no board).
EMSCRIPTEN_KEEPALIVE int pt_piece_type(int row, int col) {
    GameScene* level = runningLevel();
    SpriteEx* piece = level && level->getBoardReady() ? cells::pieceAt(level, row, col) : nullptr;
    return piece ? piece->getType() : -1000;
}
// Part 0..3 of the hinted swap: row and column of the hinted piece, then of
// the neighbour it swaps with; -1 while no dealt board has a hint.
EMSCRIPTEN_KEEPALIVE int pt_hinted_swap(int part) {
    GameScene* level = runningLevel();
    int cells[4];
    if (!level || !level->getBoardReady() || part < 0 || part > 3 ||
        !hintedSwap(*level, cells[0], cells[1], cells[2], cells[3]))
        return -1;
    return cells[part];
}
// The page's touchcancel: the browser's touch identifier (SDL's finger id)
// and the touch's place as fractions of the canvas.
EMSCRIPTEN_KEEPALIVE void pt_touch_cancelled(int identifier, float x, float y) {
    if (gRun) gRun->cancelFinger(identifier, x, y);
}
// The life cycle as the game sees it: 0 while the background callback has
// stopped the frames, 1 once the foreground callback restarted them.
EMSCRIPTEN_KEEPALIVE int pt_animating() {
    return eng::Director::getInstance()->isAnimating() ? 1 : 0;
}
// 1 from the background callback until the host's time answer has reset
// the lives clock after the return; -1 before the profile is loaded.
EMSCRIPTEN_KEEPALIVE int pt_go_back() {
    OverallSituation* profile = OverallSituation::getInstanceIfAlive();
    return profile ? (profile->getGoBack() ? 1 : 0) : -1;
}
// Lives now, for the page's tests of what a reload keeps; -1 before the
// profile is loaded.
EMSCRIPTEN_KEEPALIVE int pt_lives() {
    OverallSituation* profile = OverallSituation::getInstanceIfAlive();
    return profile ? profile->getcurBlood() : -1;
}
}

int main(int argc, char** argv) {
    CommandLine cl;
    if (const int rc = parseCommandLine(argc, argv, cl); rc >= 0) {
        pageGameEnded(rc);
        return rc;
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
