// plumtwist-sim from the build folder: stable output for a fixed seed, and
// usage errors with status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Cores.h"
#include "support/LevelHarness.h"
#include "support/Scratch.h"
#include "support/SimRun.h"

namespace {

// Runs the built simulator as a separate process through runSim and judges it by exit status,
// standard output and standard error. A good run exits with 0 and prints a start line followed by
// one line for each move. A refused command line exits with 2, leaves standard output empty and
// explains itself on standard error, while output that cannot be written gives 1. The arguments
// pass through a shell, so moves containing '>' need single quotes or they would become
// redirections. The tests share no state beyond the scratch folder, where each one writes the
// files it needs.
class Simulator : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a build without the simulator reports
    // skipped tests rather than failures.
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

TEST_F(Simulator, SameSeedSameOutput) {
    const std::string levels = std::string(PT_ASSETS_DIR) + "/xml";
    struct Case {
        std::string args;
        // The number of moves on the command line, taps included: the first case has two swaps and
        // two taps, so 4.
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
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(a.out.rfind("{\"type\":\"start\", \"level\":", 0), 0u) << a.out;
        // The extra one is the start line: four moves give five lines.
        EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1 + c.moves) << a.out;
    }
}

TEST_F(Simulator, PresetLayoutAndFixtureLevels) {
    const std::string layout = scratchFile("sim_layout.txt");
    // The temporary stream closes at the end of this statement, so the whole layout is on disk
    // before the simulator opens it.
    std::ofstream(layout) << "0 1 0 2 3\n4 0 2 3 4\n1 2 3 4 1\n2 3 4 1 2\n3 4 1 2 3\n";
    const std::string dir = fixturePath("levels/sim");
    const SimRun r =
        runSim("play --levels " + dir + " --level 11 --layout " + layout + " '4,0>4,1' '0,1>1,1'");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"board\":[\"0 1 0 2 3\", \"4 0 2 3 4\""), std::string::npos) << r.out;
    // Swapping the 3 and 4 on the bottom row lines up nothing. A swap the game turns down is still
    // a valid argument, so the run goes on and exits with 0.
    EXPECT_NE(r.out.find("\"move\":\"4,0>4,1\", \"accepted\":false"), std::string::npos) << r.out;
    // The refused swap left the board as it was, so the 0 from (1, 1) still completes 0 0 0 in row
    // 0.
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
        // Moving on from the match makes the next search start behind it, so three rounds need
        // three separate move lines.
        at += 24;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        // A '>' shows that the word "hint" was replaced by a real swap between two cells.
        EXPECT_NE(line.find('>'), std::string::npos) << line;
        EXPECT_NE(line.find("\"accepted\":true"), std::string::npos) << line;
    }
}

// A level of one move: the hinted move ends it without a board check, five
// more moves from the out-of-moves dialog resume it, and the next "hint" is
// a move on the board as it is now, which the game takes.
TEST_F(Simulator, HintAfterFiveMoreMovesIsTheBoardsCurrentMove) {
    std::ifstream in(fixturePath("levels/sim/EraseGame11.xml"));
    // The extra parentheses around the first iterator matter: without them this line would declare
    // a function instead of a string.
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Replaces the first match only. A failed ASSERT returns from the lambda, not from the test,
    // but the test is still marked as failed.
    auto swap = [&xml](const std::string& from, const std::string& to) {
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    };
    // The tag is part of the search text, so no other 20 in the file can be hit.
    swap("<movesORtimes>20<", "<movesORtimes>1<");
    swap("totalContinal=\"targetScore\"", "totalContinal=\"CleanFruit\"");
    // With fifty fruits to clear in place of 1000 points, the single move runs out before the goal
    // is met, which opens the dialog that button:2 answers.
    swap("<targetScore>1000</targetScore>", "<CleanFruit fruit0=\"50\" />");
    // The simulator looks for EraseGame<number>.xml in the levels folder, so the edited copy keeps
    // its name and gets a folder of its own.
    const std::string file = scratchFile("one_move/EraseGame11.xml");
    std::ofstream(file) << xml;
    const std::string dir = std::filesystem::path(file).parent_path().string();
    for (int seed : {1, 2, 3, 4}) {
        const SimRun r = runSim("play --levels " + dir + " --level 11 --seed " + std::to_string(seed) +
                                " hint button:2 hint");
        ASSERT_EQ(r.status, 0);
        // The last move record belongs to the second hint. Searching from there keeps the accepted
        // flags of the first hint and the button from passing the check.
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
        // One start line and three move lines; whether the moves are accepted does not matter
        // here.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << level << r.out;
    }
    // A refused file counts as a missing level.
    EXPECT_EQ(runSim("play --levels " + dir + " --level 15").status, 2);
}

// A package folder given relative to the working directory plays as the
// absolute one does.
TEST_F(Simulator, RelativeAssetsFolderWorksAsTheAbsoluteOne) {
    std::filesystem::path package = std::filesystem::path(PT_ASSETS_DIR).lexically_normal();
    // A path ending in a slash has an empty filename, and its parent is the same folder without
    // the slash: "/a/pkg/" becomes "/a/pkg".
    if (package.filename().empty()) package = package.parent_path();
    const std::string moves = " --level 6 --seed 3 '2,2>3,2'";
    const SimRun absolute = runSim("play --assets '" + package.string() + "'" + moves);
    // The second argument is the working directory: from the parent folder, the bare folder name
    // reaches the same package.
    const SimRun relative =
        runSim("play --assets '" + package.filename().string() + "'" + moves, package.parent_path().string());
    ASSERT_EQ(absolute.status, 0);
    EXPECT_EQ(relative.status, 0);
    EXPECT_EQ(relative.out, absolute.out);
}

TEST_F(Simulator, UsageErrorsExitWithTwo) {
    // Among these are a row off the board, a diagonal swap and a swap two cells apart. The empty
    // output shows that moves are checked before the start line is printed.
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
    // Both files exist so that a missing file cannot be the cause of a refusal: 4294967297 is 2^32
    // + 1, which would wrap to level 1 in a 32-bit int and play.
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

// Each refusal is one line that names what it refused; a file argument is
// never read without bound or waited on.
TEST_F(Simulator, RefusalsNameTheOptionOrValue) {
    const std::filesystem::path fifo = scratchDir() / "sim_fifo";
    // mkfifo fails if the path exists, so a pipe left by an earlier run has to go first. Nothing
    // ever writes to this one, so a simulator that opened it for plain reading would hang.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = scratchFile("sim_big_layout.txt");
    // 70000 bytes is just past the 65536 limit named in the expected message.
    std::ofstream(big) << std::string(70000, '0');
    const struct {
        std::string args, says;
    } cases[] = {
        {"play --level 1 --layout " + big, "it is larger than 65536 bytes"},
        {"play --level 1 --layout /dev/zero", "--layout /dev/zero: it is not a regular file"},
        {"play --level 1 --layout " + fifo.string(), "it is not a regular file"},
        {"play --level 1 --levels /dev", "no level file /dev/EraseGame1.xml"},
        {"play --level 1 --seed 010x", "--seed: \"010x\" is not a whole number"},
        {"play --level 1 --props 1,2,0", "--props: \"1,2,0\" is not three 0/1 flags"},
        {"validate --seeds abc", "--seeds: \"abc\" is not a whole number in 0..1000"},
        {"validate --seeds -1", "--seeds: \"-1\" is not a whole number in 0..1000"},
        {"validate --moves 1e3", "--moves: \"1e3\" is not a whole number"},
        {"validate --range 3..2", "--range: \"3..2\" is not A..B within 1..150"},
        {"sweep --plan " + fifo.string() + " --levels 1 --runs 1", "--plan " + fifo.string() + ": it is not"},
        {"bot --level 1 --runs 1 --bogus", "not expected: --bogus"},
        {"walk", "unknown command \"walk\""},
    };
    for (const auto& c : cases) {
        const SimRun r = runSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err.rfind("plumtwist-sim: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // The first newline is also the last character, so the message is exactly one line. Empty
        // text would pass here, as both sides become npos, but the prefix check above catches it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    std::filesystem::remove(fifo);
}

TEST_F(Simulator, HelpDescribesEveryCommandAndOption) {
    // The sweep runs a worker a usable core, as many as this test may use.
    const std::string sweepJobs =
        "--jobs N:in 1..256=" + std::to_string(std::min<std::size_t>(eng::usableCores(), 256));
    const struct {
        std::string command;
        // Pieces of text that the help must contain; where a range is given, the part after "=" is
        // the default.
        std::vector<std::string> options;
    } cases[] = {
        {"", {"play", "bot", "sweep", "validate", "bench"}},
        {"play",
         {"--levels", "--level", "--seed N:in 0..253402300799=1", "--layout", "--profile", "--assets",
          "--props B,L,U=0,0,0", "--coins", "--lives", "--no-tutorials", "MOVE"}},
        {"bot", {"--level", "--runs N:in 1..100000=10", "--seed", "--jobs N:in 1..256=1", "--levels"}},
        {"sweep",
         {"--levels LEVELS=1..150", "--runs N:in 1..100000=30", sweepJobs, "--dir", "--out", "--plan",
          "--calibrate"}},
        {"validate", {"--levels", "--profile", "--range A..B=1..150", "--seeds N:in 0..1000=2", "--moves"}},
        {"bench", {"--help"}},
    };
    for (const auto& c : cases) {
        const SimRun r = runSim(c.command + " --help");
        EXPECT_EQ(r.status, 0) << c.command;
        for (const std::string& o : c.options)
            EXPECT_NE(r.out.find(o), std::string::npos) << o << "\n" << r.out;
    }
    // A bare call is a usage error that still lists every command.
    const SimRun bare = runSim("");
    EXPECT_EQ(bare.status, 2);
    // Help that was asked for goes to standard output, but here the list must appear on standard
    // error. The trailing space makes each name match as a word end.
    for (const char* command : {"play ", "bot ", "sweep ", "validate ", "bench "})
        EXPECT_NE(bare.err.find(command), std::string::npos) << bare.err;
}

TEST_F(Simulator, OutputOntoAFullDiskIsAFailure) {
    // Every write to /dev/full fails as if the disk were full. The redirection stands outside the
    // quotes so that the shell acts on it.
    const SimRun r = runSim("play --level 1 '0,0>0,1' >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
}

}  // namespace
