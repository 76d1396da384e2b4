// plumtwist-sim bot and sweep, a smoke run each: a short level played to its
// end by the look-ahead bot, the same games from the same seed, and a sweep
// that writes its CSV and chart. The full sweep is a separate command (README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/SimRun.h"

namespace {

class Bot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

std::string field(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    const std::size_t from = at + name.size() + 3;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

// Level 6 (ice, 28 moves) is won in a few moves, so two games stay cheap
// even in the sanitizer build.
TEST_F(Bot, PlaysALevelToItsEndTheSameWayForTheSameSeed) {
    const SimRun a = runSim("bot --level 6 --runs 2 --seed 3 --jobs 2");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(field(a.out, "runs"), "2");
    EXPECT_EQ(field(a.out, "winRate"), "1") << a.out;
    EXPECT_EQ(field(a.out, "hangs"), "0") << a.out;
    EXPECT_EQ(field(a.out, "errors"), "0") << a.out;
    EXPECT_NE(a.out.find("\"left\":{\"unit\":\"moves\""), std::string::npos) << a.out;
    const SimRun b = runSim("bot --level 6 --runs 2 --seed 3 --jobs 1");
    // Same games whether one process or two played them; only the timing differs.
    auto games = [](const std::string& s) { return s.substr(0, s.find(", \"seed\"")); };
    EXPECT_EQ(games(a.out), games(b.out));
}

// The look-ahead plays each candidate on the running session and rolls the
// memory back; with PT_LOOKAHEAD_FORK each is played in a forked child, as
// it used to be. Both must choose the same moves, so the games are the
// same: a moves level with ice, a timed one, one lost in one of two games.
// Sanitizer builds always fork (their memory cannot be copied), so there
// the two runs would be the same code.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(Bot, LookAheadOnTheSessionPlaysTheGamesOfAForkedOne) {
    auto games = [](const std::string& s) { return s.substr(0, s.find(", \"seed\"")); };
    for (const char* level : {"6", "29", "140"}) {
        const std::string args = std::string("bot --runs 2 --seed 4 --jobs 1 --level ") + level;
        const SimRun inPlace = runSim(args);
        setenv("PT_LOOKAHEAD_FORK", "1", 1);
        const SimRun forked = runSim(args);
        unsetenv("PT_LOOKAHEAD_FORK");
        ASSERT_EQ(inPlace.status, 0) << inPlace.err;
        ASSERT_EQ(forked.status, 0) << forked.err;
        EXPECT_EQ(games(inPlace.out), games(forked.out)) << "level " << level;
    }
}
#endif

TEST_F(Bot, SweepWritesItsTableAndChart) {
    const std::string out = std::string(PT_BINARY_DIR) + "/sweep-smoke";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const SimRun r = runSim("sweep --levels 6..6 --runs 1 --jobs 1 --out " + out);
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream csv(out + "/sweep.csv");
    std::string header, row;
    std::getline(csv, header);
    std::getline(csv, row);
    EXPECT_EQ(header.rfind("level,runs,wins,win_rate,aim,", 0), 0u) << header;
    EXPECT_EQ(row.rfind("6,1,1,1.000,", 0), 0u) << row;
    std::stringstream svg;
    svg << std::ifstream(out + "/sweep.svg").rdbuf();
    EXPECT_NE(svg.str().find("<polyline"), std::string::npos);
    EXPECT_NE(svg.str().find("level 6: 1/1 won"), std::string::npos) << svg.str();
}

// Files the sweep cannot write fail the run, and the summary still comes out.
TEST_F(Bot, SweepThatCannotWriteFails) {
    const SimRun r = runSim("sweep --levels 6..6 --runs 1 --jobs 1 --out /nonexistent/pt-sweep");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write /nonexistent/pt-sweep/sweep.csv"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"type\":\"sweep\""), std::string::npos) << r.out;
}

TEST_F(Bot, BadOptionsAreUsageErrors) {
    // The last seed of a run must still be a clock start the game accepts.
    for (const char* args :
         {"bot --runs 3", "bot --level 151 --runs 1", "bot --level 2 --runs 0", "bot --level 2 --jobs",
          "bot --level 2 --seed 253402300799 --runs 2", "sweep --levels 9..3", "sweep --levels 1..150x",
          "sweep --levels 3,,4", "sweep --runs x", "sweep --calibrate --bogus 1"})
        EXPECT_EQ(runSim(args).status, 2) << args;
}

}  // namespace
