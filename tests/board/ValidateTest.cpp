// plumtwist-sim validate: the package passes, and each kind of faulty level
// file (tests/fixtures/validate, one fault a file) is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Scratch.h"
#include "support/SimRun.h"

namespace {

class Validate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

// Twenty hinted moves of one deal of every level too: none may keep the
// board locked past the slow-move limit, a win's bonus included.
TEST_F(Validate, ThePackagePasses) {
    const SimRun r = runSim("validate --seeds 1 --moves 20");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST_F(Validate, EachFaultIsNamed) {
    const std::string dir = std::string(PT_FIXTURES_DIR) + "/validate";
    const SimRun r = runSim("validate --levels " + dir + " --range 1..10 --seeds 0");
    EXPECT_EQ(r.status, 1);
    const struct {
        int file;
        const char* says;
    } cases[] = {
        {1, "portal (5,0)->(3,0) can keep a piece falling round for ever"},
        {2, "portal (3,1)->(5,0): a second portal into the same exit"},
        {3, "cell (2,2) is in both barrierNode_1 and barrierNodeNet1"},
        {4, "barrierNode_1: cell (8,3) is outside the 8x8 board"},
        {5, "JuiceBox goal but no column lets juice boxes out"},
        {6, "CleanIce goal on a board without ice"},
        {7, "CleanFruit asks for colour 5 but level 7 deals only 5 colours"},
        {8, "cell (5,3) lies under a missing row with no portal into it"},
        {9, "portal (7,3)->(0,3) can keep a piece falling round for ever"},
        {10, "board size 11x8 is outside 1..10"},
    };
    for (const auto& c : cases) {
        const std::string line = dir + "/EraseGame" + std::to_string(c.file) + ".xml: " + c.says;
        EXPECT_NE(r.out.find(line), std::string::npos) << "missing: " << line << "\n" << r.out;
    }
}

// A portal beside its entry (a blocker over its exit, so that no second
// stream meets it there) passes, and its moves come to rest in time.
TEST_F(Validate, ASidewaysPortalPassesAndPlays) {
    std::ifstream in(std::string(PT_FIXTURES_DIR) + "/levels/plain5x5.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fixed = "<barrierNode haved=\"false\">";
    text.replace(text.find(fixed), fixed.size(), "<barrierNode haved=\"true\">");
    const std::string none = "<barrierNode_fixed>0<";
    text.replace(text.find(none), none.size(), "<barrierNode_fixed>(3,3)<");
    text.insert(text.find("</LEVEL1>"), "<door>(4,1,4,3)</door>");
    const std::filesystem::path dir = scratchDir() / "validate_sideways";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "EraseGame11.xml") << text;
    const SimRun r = runSim("validate --levels " + dir.string() + " --range 11..11 --seeds 2 --moves 20");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

// Boards on which no swap can ever make a line of three, by their size or by
// the cells that exist on them, are named; the smallest that can are not.
TEST_F(Validate, BoardsThatCanNeverMakeALineAreNamed) {
    std::ifstream in(std::string(PT_FIXTURES_DIR) + "/levels/plain5x5.xml");
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* size;
        const char* missRow;  // "0": none
        const char* missCol;
        const char* fixed;
        bool refused;
    } cases[] = {
        {"maxRow=\"2\" maxCol=\"2\"", "0", "0", "0", true},
        {"maxRow=\"1\" maxCol=\"1\"", "0", "0", "0", true},
        {"maxRow=\"1\" maxCol=\"3\"", "0", "0", "0", true},  // a line, but nothing to swap in
        {"maxRow=\"3\" maxCol=\"1\"", "0", "0", "0", true},
        {"maxRow=\"5\" maxCol=\"5\"", "2", "2", "0", true},  // four 2x2 corners
        {"maxRow=\"3\" maxCol=\"3\"", "0", "0", "(1,0)(1,1)(1,2)", true},
        {"maxRow=\"2\" maxCol=\"3\"", "0", "0", "0", false},
        {"maxRow=\"1\" maxCol=\"4\"", "0", "0", "0", false},
        {"maxRow=\"5\" maxCol=\"5\"", "2", "0", "0", false},
    };
    const std::filesystem::path dir = scratchDir() / "validate_lines";
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " missing " + c.missRow + "/" + c.missCol + " fixed " + c.fixed);
        std::string text = plain;
        auto put = [&text](const std::string& from, const std::string& to) {
            text.replace(text.find(from), from.size(), to);
        };
        put("maxRow=\"5\" maxCol=\"5\"", c.size);
        if (std::string(c.missRow) != "0")
            put("<missRow haved=\"false\"><missRow1>0<",
                "<missRow haved=\"true\"><missRow1>" + std::string(c.missRow) + "<");
        if (std::string(c.missCol) != "0")
            put("<missCol haved=\"false\"><missCol1>0<",
                "<missCol haved=\"true\"><missCol1>" + std::string(c.missCol) + "<");
        if (std::string(c.fixed) != "0") {
            put("<barrierNode haved=\"false\">", "<barrierNode haved=\"true\">");
            put("<barrierNode_fixed>0<", "<barrierNode_fixed>" + std::string(c.fixed) + "<");
        }
        std::ofstream(dir / "EraseGame11.xml") << text;
        const SimRun r = runSim("validate --levels " + dir.string() + " --range 11..11 --seeds 0");
        const bool named = r.out.find("no line of three can ever form") != std::string::npos;
        EXPECT_EQ(named, c.refused) << r.out;
    }
}

// --moves plays hinted moves and names each that keeps touches locked too
// long: three colours on a 10x10 board deal cascades that run to the cascade
// bound, tens of seconds a move; six colours on the same board do not.
TEST_F(Validate, SlowMovesAreNamed) {
    std::ifstream in(std::string(PT_FIXTURES_DIR) + "/levels/plain5x5.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string size = "maxRow=\"5\" maxCol=\"5\"";
    text.replace(text.find(size), size.size(), "maxRow=\"10\" maxCol=\"10\"");
    const std::filesystem::path dir = scratchDir() / "validate_moves";
    std::filesystem::create_directories(dir);
    for (const char* name : {"EraseGame38.xml", "EraseGame9.xml"}) std::ofstream(dir / name) << text;
    const std::string args = "validate --levels " + dir.string() + " --seeds 1 --moves 6 --range ";
    const SimRun three = runSim(args + "38..38");
    EXPECT_EQ(three.status, 1);
    EXPECT_NE(three.out.find("EraseGame38.xml: move "), std::string::npos) << three.out;
    EXPECT_NE(three.out.find(" frames to come to rest (more than 1200)"), std::string::npos) << three.out;
    const SimRun six = runSim(args + "9..9");
    EXPECT_EQ(six.status, 0) << six.out;
}

// A FIFO or a device under a level's or the profile's name is one problem
// each, found without waiting on it.
TEST_F(Validate, FilesThatAreNotRegularAreProblemsNotHangs) {
    const std::filesystem::path dir = scratchDir() / "validate_fifo";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "EraseGame1.xml").c_str(), 0600), 0);
    const SimRun r =
        runSim("validate --levels " + dir.string() + " --range 1..1 --seeds 0 --profile /dev/zero");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find((dir / "EraseGame1.xml").string() + ": cannot be read: it is not a regular file"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("/dev/zero: cannot be read: it is not a regular file"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST_F(Validate, BadOptionsAreUsageErrors) {
    for (const char* args :
         {"validate --range 0..3", "validate --range 5", "validate --bogus 1", "validate --levels"})
        EXPECT_EQ(runSim(args).status, 2) << args;
}

}  // namespace
