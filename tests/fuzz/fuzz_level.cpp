// The level reader and the first moves of a level built from it: the input is
// a level file, played through the headless director as a player would, a few
// swaps the bot proposes. A level the reader accepts must start, and every
// move must come to rest within a minute of game time (touches never stay
// locked for good).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDir.h"
#include "board/GameScene.h"
#include "kit/LevelDriver.h"
#include "platform/Log.h"
#include "support/Bot.h"

namespace {

constexpr int kMoves = 3;
constexpr int kMoveFrames = 60 * 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::setLogQuiet(true);
    FuzzDir dir;
    dir.write("level.xml", std::string(reinterpret_cast<const char*>(data), size));
    LevelDriverOptions o;
    o.level = 6;  // no tutorial, the usual five colours
    o.packageRoot = PT_ASSETS_DIR;
    o.levelFile = dir.file("level.xml");
    o.keepTutorials = false;
    LevelDriver driver;
    std::string error;
    if (!driver.start(o, error)) {
        // Refused is fine; accepted but never still is a freeze.
        if (driver.scene() && driver.scene()->getBoardReady() &&
            error.find("did not start") != std::string::npos)
            fuzzFault("an accepted level never came to rest before its first move");
        return 0;
    }
    for (int move = 0; move < kMoves; ++move) {
        if (driver.hasSettled() && !driver.isIdle()) break;  // the level ended
        const std::vector<BotMove> moves = botMoves(*driver.scene(), move);
        if (moves.empty()) break;
        const BotMove& m = moves.front();
        driver.drag(m.row, m.col, m.row2, m.col2);
        if (driver.stepUntilIdle(kMoveFrames) == Rest::Timeout)
            fuzzFault("a move did not come to rest within a minute");
    }
    return 0;
}
