// The simulator reports how a level ended: "result" from the dialog the
// level opened and "stars"; after a win it waits for the bonus to finish.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "rules/StarThresholds.h"
#include "rules/hud_levels.h"
#include "support/Scratch.h"
#include "support/SimRun.h"

namespace {

// The level as EraseGame11.xml in its own folder, and the layout beside it.
std::string prepare(const std::string& name, const RulesLevel& l, const std::string& layout) {
    const std::filesystem::path dir = scratchDir() / "rules_sim" / name;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(writeRulesLevel("sim_" + name, l), dir / "EraseGame11.xml",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "layout.txt") << layout;
    return "play --levels " + dir.string() + " --level 11 --seed 3 --layout " + (dir / "layout.txt").string();
}

std::string lastLine(const std::string& out) {
    const std::size_t end = out.find_last_not_of('\n');
    const std::size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end + 1);
}

int field(const std::string& line, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + name + "\":(-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

class SimResult : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

TEST_F(SimResult, MoveLinesTellHowTheLevelEnds) {
    const char* layout =
        "0 1 0 2 3\n"
        "4 0 2 3 4\n"
        "1 2 3 4 1\n"
        "2 5 4 1 2\n"
        "5 4 5 2 3\n";
    RulesLevel playOn;
    playOn.limit = 5;
    playOn.goalKind = "CleanFruit";
    playOn.goalElement = "<CleanFruit fruit0=\"50\"/>";
    const std::string going = runSim(prepare("going", playOn, layout) + " '0,1>1,1'").out;
    EXPECT_NE(lastLine(going).find("\"result\":\"playing\", \"stars\":0"), std::string::npos) << going;

    RulesLevel oneMove = playOn;
    oneMove.limit = 1;
    const std::string offer = runSim(prepare("offer", oneMove, layout) + " '0,1>1,1'").out;
    EXPECT_NE(lastLine(offer).find("\"result\":\"outOfMoves\""), std::string::npos) << offer;

    // Three fruits of colour 0 win with four moves left: the line comes
    // after the bonus, with four beams of 320 in the score.
    RulesLevel win = playOn;
    win.goalElement = "<CleanFruit fruit0=\"3\"/>";
    const std::string won = runSim(prepare("won", win, layout) + " '0,1>1,1'").out;
    const std::string line = lastLine(won);
    EXPECT_NE(line.find("\"result\":\"won\""), std::string::npos) << won;
    EXPECT_EQ(field(line, "stepTime"), 0) << line;
    EXPECT_GE(field(line, "score"), 90 + 4 * 320) << line;
    EXPECT_EQ(field(line, "stars"), 0) << line;  // level 11's first star is at 4000

    // With fourteen moves left the bonus passes the first star (or more):
    // the line tells the stars the final score earns on level 11's row.
    RulesLevel winBig = win;
    winBig.limit = 15;
    const std::string bigLine = lastLine(runSim(prepare("wonBig", winBig, layout) + " '0,1>1,1'").out);
    const StarThresholds t = starThresholdsFor(11);
    const int score = field(bigLine, "score");
    ASSERT_GE(score, t.one) << bigLine;
    EXPECT_EQ(field(bigLine, "stars"), (score >= t.one) + (score >= t.two) + (score >= t.three)) << bigLine;
}

// Dialog buttons through the simulator: the out-of-moves offer closed,
// then the failure dialog's skip paid with exactly 39 coins; with 38 the
// gift pack offer opens over it instead. Leaving for the map costs a life.
TEST_F(SimResult, ButtonsAnswerTheDialogs) {
    const char* layout =
        "0 1 0 2 3\n"
        "4 0 2 3 4\n"
        "1 2 3 4 1\n"
        "2 5 4 1 2\n"
        "5 4 5 2 3\n";
    RulesLevel l;
    l.limit = 1;
    l.goalKind = "CleanFruit";
    l.goalElement = "<CleanFruit fruit0=\"50\"/>";
    const std::string base = prepare("buttons", l, layout);
    struct Case {
        const char* options;
        const char* last;
        const char* dialog;
        int coins, lives;
    } cases[] = {
        {"--coins 39 --lives 3 '0,1>1,1' button:1 button:-2", "button:-2", "null", 0, 3},
        {"--coins 38 --lives 3 '0,1>1,1' button:1 button:-2", "button:-2", "\"GameOverLayer\"", 38, 3},
        {"--coins 38 --lives 3 '0,1>1,1' button:1 button:-3", "button:-3", "null", 38, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const SimRun r = runSim(base + " " + c.options);
        EXPECT_EQ(r.status, 0) << r.out;
        const std::string line = lastLine(r.out);
        EXPECT_NE(line.find(std::string("\"move\":\"") + c.last + "\", \"accepted\":true"), std::string::npos)
            << line;
        EXPECT_NE(line.find(std::string("\"dialog\":") + c.dialog), std::string::npos) << line;
        EXPECT_EQ(field(line, "coins"), c.coins) << line;
        EXPECT_EQ(field(line, "lives"), c.lives) << line;
    }
    // After the move the offer is open; a button no dialog has is refused.
    const std::string offer = runSim(base + " '0,1>1,1' button:77").out;
    EXPECT_NE(offer.find("\"move\":\"0,1>1,1\""), std::string::npos);
    EXPECT_NE(lastLine(offer).find("\"accepted\":false"), std::string::npos) << offer;
    EXPECT_NE(lastLine(offer).find("\"dialog\":\"NoMovesLayer\""), std::string::npos) << offer;
    EXPECT_EQ(runSim(base + " button:x").status, 2);
    EXPECT_EQ(runSim(base + " --coins -1").status, 2);
}

}  // namespace
