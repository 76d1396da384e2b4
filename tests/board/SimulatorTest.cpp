// plumtwist-sim from the build folder: stable output for a fixed seed, and
// usage errors with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/LevelHarness.h"
#include "support/Scratch.h"
#include "support/SimRun.h"

namespace {

class Simulator : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

TEST_F(Simulator, SameSeedSameOutput) {
    const std::string levels = std::string(PT_ASSETS_DIR) + "/xml";
    struct Case {
        std::string args;
        long moves;
    } cases[] = {
        {"play --levels " + levels + " --level 4 --seed 5 '3,3>3,4' '5,5>6,5' tap:2,2 tap:2,3", 4},
        {"play --level 9 --seed 7 '2,2>2,3' '0,0>1,0'", 2},
        {"play --level 7 --seed 3 '2,2>3,2' '6,1>6,2'", 2},
    };
    for (const Case& c : cases) {
        const SimRun a = runSim(c.args), b = runSim(c.args);
        ASSERT_EQ(a.status, 0) << c.args;
        EXPECT_EQ(a.out, b.out) << c.args;
        EXPECT_EQ(a.out.rfind("{\"type\":\"start\", \"level\":", 0), 0u) << a.out;
        EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1 + c.moves) << a.out;
    }
}

TEST_F(Simulator, PresetLayoutAndFixtureLevels) {
    const std::string layout = scratchFile("sim_layout.txt");
    std::ofstream(layout) << "0 1 0 2 3\n4 0 2 3 4\n1 2 3 4 1\n2 3 4 1 2\n3 4 1 2 3\n";
    const std::string dir = fixturePath("levels/sim");
    const SimRun r =
        runSim("play --levels " + dir + " --level 11 --layout " + layout + " '4,0>4,1' '0,1>1,1'");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"board\":[\"0 1 0 2 3\", \"4 0 2 3 4\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"move\":\"4,0>4,1\", \"accepted\":false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"move\":\"0,1>1,1\", \"accepted\":true"), std::string::npos) << r.out;
}

TEST_F(Simulator, HintPlaysTheHintedSwap) {
    // Each "hint" becomes the drag the game hinted at, and the game takes it.
    const SimRun r =
        runSim("play --levels " + fixturePath("levels/sim") + " --level 11 --seed 3 hint hint hint");
    ASSERT_EQ(r.status, 0);
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        at = r.out.find("\"type\":\"move\", \"move\":\"", at);
        ASSERT_NE(at, std::string::npos) << r.out;
        at += 24;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find('>'), std::string::npos) << line;
        EXPECT_NE(line.find("\"accepted\":true"), std::string::npos) << line;
    }
}

// A level of one move: the hinted move ends it without a board check, five
// more moves from the out-of-moves dialog resume it, and the next "hint" is
// a move on the board as it is now, which the game takes.
TEST_F(Simulator, HintAfterFiveMoreMovesIsTheBoardsCurrentMove) {
    std::ifstream in(fixturePath("levels/sim/EraseGame11.xml"));
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto swap = [&xml](const std::string& from, const std::string& to) {
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    };
    swap("<movesORtimes>20<", "<movesORtimes>1<");
    swap("totalContinal=\"targetScore\"", "totalContinal=\"CleanFruit\"");
    swap("<targetScore>1000</targetScore>", "<CleanFruit fruit0=\"50\" />");
    const std::string file = scratchFile("one_move/EraseGame11.xml");
    std::ofstream(file) << xml;
    const std::string dir = std::filesystem::path(file).parent_path().string();
    for (int seed : {1, 2, 3, 4}) {
        const SimRun r = runSim("play --levels " + dir + " --level 11 --seed " + std::to_string(seed) +
                                " hint button:2 hint");
        ASSERT_EQ(r.status, 0);
        const std::size_t last = r.out.rfind("{\"type\":\"move\"");
        ASSERT_NE(r.out.find("\"move\":\"button:2\", \"accepted\":true"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"accepted\":true", last), std::string::npos)
            << "seed " << seed << ": " << r.out.substr(last, 200);
    }
}

TEST_F(Simulator, RunsFixtureLevels) {
    const std::string dir = fixturePath("levels/sim");
    for (int level : {12, 13, 14}) {
        const SimRun r = runSim("play --levels " + dir + " --level " + std::to_string(level) +
                                " '0,0>0,1' '1,1>2,1' tap:0,0");
        EXPECT_EQ(r.status, 0) << level;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << level << r.out;
    }
    // A refused file counts as a missing level.
    EXPECT_EQ(runSim("play --levels " + dir + " --level 15").status, 2);
}

// A package folder given relative to the working directory plays as the
// absolute one does.
TEST_F(Simulator, RelativeAssetsFolderWorksAsTheAbsoluteOne) {
    std::filesystem::path package = std::filesystem::path(PT_ASSETS_DIR).lexically_normal();
    if (package.filename().empty()) package = package.parent_path();
    const std::string moves = " --level 6 --seed 3 '2,2>3,2'";
    const SimRun absolute = runSim("play --assets '" + package.string() + "'" + moves);
    const SimRun relative =
        runSim("play --assets '" + package.filename().string() + "'" + moves, package.parent_path().string());
    ASSERT_EQ(absolute.status, 0);
    EXPECT_EQ(relative.status, 0);
    EXPECT_EQ(relative.out, absolute.out);
}

TEST_F(Simulator, UsageErrorsExitWithTwo) {
    for (const char* args :
         {"play --level 1 --bogus", "play --level 151", "play", "walk --level 1", "play --level 1 '7,0>7,1'",
          "play --level 1 '0,0>1,1'", "play --level 1 '0,0>0,2'", "play --level 1 tap:x"}) {
        const SimRun r = runSim(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
}

// Numbers past what the game can hold are refused, not wrapped or
// overflowed: a level number that becomes another level as an int, a seed
// whose clock overflows whole seconds; and a folder is no layout.
TEST_F(Simulator, OutOfRangeNumbersAndFoldersAreRefused) {
    const std::filesystem::path dir = scratchDir() / "sim_range";
    std::filesystem::create_directories(dir);
    for (const char* name : {"EraseGame1.xml", "EraseGame2147483647.xml"}) {
        std::filesystem::copy_file(fixturePath("levels/plain5x5.xml"), dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::string levels = "play --levels " + dir.string();
    for (const std::string& args :
         {levels + " --level 2147483647", levels + " --level 4294967297",
          levels + " --level 1 --seed 9223372036854775807", levels + " --level 1 --seed 99999999999999999999",
          levels + " --level 1 --layout " + dir.string()}) {
        const SimRun r = runSim(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    // The latest clock start the game takes still plays.
    EXPECT_EQ(runSim(levels + " --level 1 --seed 253402300799").status, 0);
}

}  // namespace
