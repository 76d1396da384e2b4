// plumtwist-sim: plays a level on the headless backend through synthesized
// touches and prints what happened as JSON lines; also the bot, the sweep,
// the level validator and the benchmark. SimCommandLine.h lists the
// commands and options (`plumtwist-sim --help`).
//
// The profile is the installed one, as a new player has it: the tutorials of
// levels 1-5, 10, 15, 20 and 25 show. --no-tutorials switches them off.
// A "hint" move's line names the drag played.
// Usage errors print one line on standard error and exit with status 2; an
// output that cannot be written (a full disk) exits with status 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BotCommand.h"
#include "SimBatch.h"
#include "SimCommandLine.h"
#include "SimMove.h"
#include "SimOutput.h"
#include "Validate.h"
#include "board/Button.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/ModalLayer.h"
#include "board/Tags.h"
#include "kit/BoardLayout.h"
#include "kit/LevelDriver.h"
#include "platform/BoundedFile.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "profile/LevelProgress.h"
#include "profile/OverallSituation.h"
#include "resolve/HintedSwap.h"
#include "rules/DialogSupport.h"
#include "rules/PropBar.h"
#include "screens/ScreenName.h"
#include "screens/ShopPropLayer.h"

namespace {

// A layout is a board of at most 10 rows of short numbers: 64 KiB is plenty.
constexpr std::size_t kLayoutMaxBytes = std::size_t{64} << 10;

// A prop move: the bar button's press, then the touch on the cell. A press
// that opens the shop (an empty stock) is answered by closing it again,
// as a player without coins would, so that later moves can be played.
void press(Button* button) {
    const eng::Size s = button->getContentSize();
    const eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    eng::Headless::tap(at - eng::Director::getInstance()->getVisibleOrigin());
    eng::Headless::stepSeconds(0.3f);  // the button's press animation
}

void playProp(LevelDriver& driver, GameScene* g, const SimMove& m) {
    Button* button = props::barButton(g, m.prop);
    if (!button) return;
    press(button);
    if (auto* shop = dynamic_cast<ShopPropLayer*>(dialogs::levelDialog(g))) {
        shop->close();
        eng::Headless::stepSeconds(0.3f);  // the shop sliding off
        return;
    }
    if (m.hasCell) {
        driver.tap(m.row, m.col);
        eng::Headless::stepSeconds(0.6f);  // the glove's and the wand's pictures
    }
}

// A button of the topmost dialog on the level, through a touch; false when
// there is no such button. The line is written once what the press started
// has played out: a dialog sliding in or off, five more moves flying in, a
// new level session starting.
bool playButton(LevelDriver& driver, GameScene* g, const SimMove& m) {
    ModalLayer* top = ModalLayer::topmostOn(g, tags::kDialog);
    Button* button = top ? top->findButton(m.buttonTag) : nullptr;
    if (!button || !button->isEnabled() || button->isPressed()) return false;
    press(button);
    eng::Headless::stepSeconds(0.4f);
    if (!driver.scene()) {
        eng::Headless::stepSeconds(1.0f);  // another screen: let it settle
    } else if (driver.scene() != g) {
        driver.waitUntilIdle();
    } else {
        driver.stepUntilIdle();
    }
    return true;
}

}  // namespace

// "bench": a fixed set of hinted games on plain 5x5, 7x7 and 9x9 boards and
// on every shipped level, all in this process; one line per board.
int bench(const std::string& packageRoot) {
    eng::setLogQuiet(true);
    struct Board {
        std::string name;
        std::vector<BatchGame> games;
    };
    std::vector<Board> boards;
    for (int side : {5, 7, 9}) {
        Board b{std::to_string(side) + "x" + std::to_string(side), {}};
        for (int seed = 1; seed <= 4; ++seed) b.games.push_back({PT_BENCH_LEVELS, side, seed, 100});
        boards.push_back(b);
    }
    Board shipped{"shipped", {}};
    const std::string xml = packageRoot + "/xml";
    for (int level = 1; std::filesystem::exists(xml + "/EraseGame" + std::to_string(level) + ".xml"); ++level)
        shipped.games.push_back({xml, level, 1, 100});
    boards.push_back(shipped);
    // One untimed game first: the process reads the sprite sheets, sounds and
    // particle lists once, and a sweep's worker pays that once for hundreds
    // of games, so it is no part of a board's cost per move. Each game's own
    // start-up stays in the figures.
    const BatchResult warm = playBatch(packageRoot, {{PT_BENCH_LEVELS, 5, 1, 1}});
    if (!warm.error.empty()) return usageError("bench: " + warm.error);
    for (const Board& b : boards) {
        const BatchResult r = playBatch(packageRoot, b.games);
        if (!r.error.empty()) return usageError("bench: " + r.error);
        // Said, not hidden (the log is quiet here): a refused hint means the
        // figure measures less play than it claims.
        if (r.refused > 0)
            std::fprintf(stderr, "bench: %s: %d games stopped on a refused hinted swap\n", b.name.c_str(),
                         r.refused);
        std::printf("board %s moves %d seconds %.2f moves/s %.0f\n", b.name.c_str(), r.moves, r.cpuSeconds,
                    r.cpuSeconds > 0 ? r.moves / r.cpuSeconds : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

int play(const PlayArgs& p) {
    LevelDriverOptions o;
    o.packageRoot = p.assets;
    o.profileFile = p.profileFile;
    for (int i = 0; i < 3; ++i) o.props[i] = p.props[i];
    const long level = p.level, seed = p.seed, coins = p.coins, lives = p.lives;
    const std::string& levelsDir = p.levelsDir;
    const std::string& layoutFile = p.layoutFile;
    const bool noTutorials = p.noTutorials;
    std::vector<SimMove> moves;
    for (const std::string& a : p.moves) {
        SimMove m;
        std::string why;
        if (!parseSimMove(a, m, why)) return usageError(why);
        moves.push_back(m);
    }
    o.level = int(level);
    o.levelsDir = levelsDir.empty() ? o.packageRoot + "/xml" : levelsDir;
    o.clockStart = double(seed);
    // A profile is copied as it is (it may be scrambled) unless the tutorials
    // are to be switched off in it.
    o.keepTutorials = !noTutorials;
    if (!layoutFile.empty()) {
        std::string text, why;
        if (!eng::readBoundedFile(layoutFile, kLayoutMaxBytes, text, why))
            return usageError("--layout " + layoutFile + ": " + why);
        if (!parseBoardLayout(text, o.preset, why)) return usageError(layoutFile + ": " + why);
    }

    eng::setLogQuiet(true);  // standard output carries only the JSON lines
    LevelDriver driver;
    std::string error;
    if (!driver.start(o, error)) return usageError(error);
    GameScene* g = driver.scene();
    OverallSituation* profile = OverallSituation::getInstance();
    if (coins >= 0) profile->setcoin(int(coins));
    if (lives >= 0) profile->setcurBlood(int(lives));
    for (const SimMove& m : moves) {
        if (!m.fitsBoard(g->maxRow, g->maxCol)) {
            return usageError("move " + m.text + " is outside the " + std::to_string(g->maxRow) + "x" +
                              std::to_string(g->maxCol) + " board");
        }
    }

    std::printf("%s\n", startLine(*g).c_str());
    int reshufflesSeen = g->getReshufflesMade();  // those before play began belong to the start
    for (SimMove m : moves) {
        // A button answers a dialog; a board move needs the level idle:
        // once the level has ended (its dialog is open) no move can be made.
        g = driver.scene();
        if (m.isButton) {
            const unsigned firstFrame = eng::Director::getInstance()->getTotalFrames();
            const bool pressed = playButton(driver, g, m);
            const int frames = int(eng::Director::getInstance()->getTotalFrames() - firstFrame);
            g = driver.scene();
            if (!g) {
                // The level was left: nothing more can be played.
                std::printf("%s\n", screenLine(m.text, pressed, describeScreen()).c_str());
                break;
            }
            std::printf("%s\n", moveLine(*g, m.text, pressed, 0, frames).c_str());
            reshufflesSeen = g->getReshufflesMade();
            std::fflush(stdout);
            continue;
        }
        const bool ready = driver.isIdle() || (!driver.hasSettled() && driver.waitUntilIdle());
        if (m.isHint) {
            // A level that takes no move (decided, its dialog open) plays
            // nothing; its line names the game's own last hint.
            int r1, c1, r2, c2;
            if (ready ? currentSwap(*g, r1, c1, r2, c2) : hintedSwap(*g, r1, c1, r2, c2)) {
                m.isHint = false;
                m.hasCell = true;
                m.row = r1, m.col = c1, m.row2 = r2, m.col2 = c2;
                m.text = std::to_string(r1) + "," + std::to_string(c1) + ">" + std::to_string(r2) + "," +
                         std::to_string(c2);
            }
        }
        const SimSnapshot before = snapshotOf(*g);
        int frames = 0;
        if (ready && !m.isHint) {
            const unsigned firstFrame = eng::Director::getInstance()->getTotalFrames();
            if (m.prop)
                playProp(driver, g, m);
            else if (m.isTap)
                driver.tap(m.row, m.col);
            else
                driver.drag(m.row, m.col, m.row2, m.col2);
            driver.stepUntilIdle();
            frames = int(eng::Director::getInstance()->getTotalFrames() - firstFrame);
            // A decided level plays its banner (and after a win the bonus)
            // before its dialog opens; the line reports where it ends.
            for (int f = 0; f < 60 * 300 && g->resultShown && dialogs::levelDialogName(g).empty(); ++f)
                eng::Headless::step();
        }
        const bool accepted = ready && snapshotOf(*g).changedBy(before, m.isTap);
        const int reshuffles = g->getReshufflesMade() - reshufflesSeen;
        reshufflesSeen = g->getReshufflesMade();
        std::printf("%s\n", moveLine(*g, m.text, accepted, reshuffles, frames).c_str());
        std::fflush(stdout);
    }
    driver.stop();
    return 0;
}

int main(int argc, char** argv) {
    SimCommand c;
    if (const int rc = parseSimCommandLine(argc, argv, PT_DEFAULT_ASSETS, PT_SOURCE_DIR, c); rc >= 0)
        return rc;
    int rc = 0;
    if (c.name == "validate")
        rc = runValidate(c.validate);
    else if (c.name == "bot")
        rc = botRun(c.bot);
    else if (c.name == "sweep")
        rc = sweepRun(c.sweep);
    else if (c.name == "bench")
        rc = bench(PT_DEFAULT_ASSETS);
    else
        rc = play(c.play);
    // Standard output is the result: a full disk under it is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "plumtwist-sim: cannot write the output\n");
        return rc == 0 ? 1 : rc;
    }
    return rc;
}
