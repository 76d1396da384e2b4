// plumtwist-sim: plays a level on the headless backend through synthesized
// touches and prints what happened as JSON lines.
//
//   plumtwist-sim play --levels DIR --level N [--seed S] [--layout FILE]
//                      [--profile FILE] [--assets DIR] [--props B,L,U] MOVE...
//
// MOVE is "R,C>R2,C2" (drag a piece onto its neighbour), "tap:R,C",
// "prop:K:R,C" (press prop bar button K, 1..4, then touch the cell) or
// "prop:5" (five more moves) or "hint" (the swap the game hints at, if any;
// its line names the drag played). --props gives the three pre-level props
// (bomb, line piece, universal piece) as 0/1 flags, e.g. --props 1,0,1.
// Usage errors print one line on standard error and exit with status 2.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimHint.h"
#include "SimMove.h"
#include "SimOutput.h"
#include "board/BoardPreset.h"
#include "board/GameScene.h"
#include "board/LevelDriver.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "rules/DialogPlaceholder.h"
#include "rules/PropBar.h"
#include "rules/PropShopStandIn.h"
#include "screens/Button.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr, "plumtwist-sim: %s\n", why.c_str());
    return 2;
}

bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// "B,L,U": three 0/1 flags.
bool parseProps(const std::string& s, bool out[3]) {
    if (s.size() != 5 || s[1] != ',' || s[3] != ',') return false;
    for (int i = 0; i < 3; ++i) {
        const char c = s[2 * i];
        if (c != '0' && c != '1') return false;
        out[i] = c == '1';
    }
    return true;
}

// A prop move: the bar button's press, then the touch on the cell. A press
// that opens the shop (an empty stock) is answered by closing it again,
// as a player without coins would, so that later moves can be played.
void playProp(LevelDriver& driver, GameScene* g, const SimMove& m) {
    Button* button = props::barButton(g, m.prop);
    if (!button) return;
    const eng::Size s = button->getContentSize();
    const eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    eng::Headless::tap(at - eng::Director::getInstance()->getVisibleOrigin());
    eng::Headless::stepSeconds(0.3f);  // the button's press animation
    if (PropShopStandIn* shop = PropShopStandIn::openOn(g)) {
        shop->close();
        return;
    }
    if (m.hasCell) {
        driver.tap(m.row, m.col);
        eng::Headless::stepSeconds(0.6f);  // the glove's and the wand's pictures
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "play")
        return usage("usage: plumtwist-sim play --level N [options] MOVE...");

    LevelDriverOptions o;
    o.packageRoot = PT_DEFAULT_ASSETS;
    std::string levelsDir, layoutFile;
    long level = 0, seed = 1;
    std::vector<SimMove> moves;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--levels" || a == "--layout" || a == "--profile" || a == "--assets" || a == "--level" ||
            a == "--seed" || a == "--props") {
            if (!value(v)) return usage("option " + a + " needs a value");
            if (a == "--levels")
                levelsDir = v;
            else if (a == "--layout")
                layoutFile = v;
            else if (a == "--profile")
                o.profileFile = v;
            else if (a == "--assets")
                o.packageRoot = v;
            else if (a == "--level" && (!parseInt(v, level) || level < 1))
                return usage("bad level \"" + v + "\"");
            else if (a == "--seed" && (!parseInt(v, seed) || seed < 0))
                return usage("bad seed \"" + v + "\"");
            else if (a == "--props" && !parseProps(v, o.props))
                return usage("bad props \"" + v + "\" (expected B,L,U as 0/1 flags, e.g. 1,0,1)");
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option " + a);
        } else {
            SimMove m;
            std::string why;
            if (!parseSimMove(a, m, why)) return usage(why);
            moves.push_back(m);
        }
    }
    if (level < 1) return usage("missing --level N");
    o.level = int(level);
    o.levelsDir = levelsDir.empty() ? o.packageRoot + "/xml" : levelsDir;
    o.clockStart = double(seed);
    // A profile given on the command line is copied as it is (it may be
    // scrambled); only the installed one gets its tutorials switched off.
    o.keepTutorials = !o.profileFile.empty();
    if (!layoutFile.empty()) {
        std::ifstream in(layoutFile);
        if (!in) return usage("cannot read layout " + layoutFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        if (!parseBoardLayout(text.str(), o.preset, why)) return usage(layoutFile + ": " + why);
    }

    eng::setLogQuiet(true);  // standard output carries only the JSON lines
    LevelDriver driver;
    std::string error;
    if (!driver.start(o, error)) return usage(error);
    GameScene* g = driver.scene();
    for (const SimMove& m : moves) {
        if (!m.fitsBoard(g->maxRow, g->maxCol)) {
            return usage("move " + m.text + " is outside the " + std::to_string(g->maxRow) + "x" +
                         std::to_string(g->maxCol) + " board");
        }
    }

    std::printf("%s\n", startLine(*g).c_str());
    int reshufflesSeen = g->reshufflesMade;  // those before play began belong to the start
    for (SimMove m : moves) {
        if (m.isHint) {
            int r1, c1, r2, c2;
            if (hintedSwap(*g, r1, c1, r2, c2)) {
                m.isHint = false;
                m.hasCell = true;
                m.row = r1, m.col = c1, m.row2 = r2, m.col2 = c2;
                m.text = std::to_string(r1) + "," + std::to_string(c1) + ">" + std::to_string(r2) + "," +
                         std::to_string(c2);
            }
        }
        // Once the level has ended (its dialog is open) no move can be made.
        const bool ready = driver.isIdle() || (!driver.hasSettled() && driver.waitUntilIdle());
        const SimSnapshot before = snapshotOf(*g);
        if (ready && !m.isHint) {
            if (m.prop)
                playProp(driver, g, m);
            else if (m.isTap)
                driver.tap(m.row, m.col);
            else
                driver.drag(m.row, m.col, m.row2, m.col2);
            driver.stepUntilIdle();
            // A decided level plays its banner (and after a win the bonus)
            // before its dialog opens; the line reports where it ends.
            for (int f = 0; f < 60 * 300 && g->resultShown && LevelDialogPlaceholder::kindOf(g).empty(); ++f)
                eng::Headless::step();
        }
        const bool accepted = ready && snapshotOf(*g).changedBy(before, m.isTap);
        const int reshuffles = g->reshufflesMade - reshufflesSeen;
        reshufflesSeen = g->reshufflesMade;
        std::printf("%s\n", moveLine(*g, m.text, accepted, reshuffles).c_str());
        std::fflush(stdout);
    }
    driver.stop();
    return 0;
}
