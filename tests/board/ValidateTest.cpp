// plumtwist-sim validate: the package passes, and each kind of faulty level
// file (tests/fixtures/validate, one fault a file) is named.
#include <gtest/gtest.h>

#include <string>

#include "support/SimRun.h"

namespace {

class Validate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

TEST_F(Validate, ThePackagePasses) {
    const SimRun r = runSim("validate --seeds 1");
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
        {1, "portal (5,0)->(3,0): the exit must lie below the entry"},
        {2, "portal (3,1)->(5,0): a second portal into the same exit"},
        {3, "cell (2,2) is in both barrierNode_1 and barrierNodeNet1"},
        {4, "barrierNode_1: cell (8,3) is outside the 8x8 board"},
        {5, "JuiceBox goal but no column lets juice boxes out"},
        {6, "CleanIce goal on a board without ice"},
        {7, "CleanFruit asks for colour 5 but level 7 deals only 5 colours"},
        {8, "cell (5,3) lies under a missing row with no portal into it"},
        {9, "portal (7,3)->(0,3): the exit must lie below the entry"},
        {10, "board size 11x8 is outside 1..10"},
    };
    for (const auto& c : cases) {
        const std::string line = dir + "/EraseGame" + std::to_string(c.file) + ".xml: " + c.says;
        EXPECT_NE(r.out.find(line), std::string::npos) << "missing: " << line << "\n" << r.out;
    }
}

TEST_F(Validate, BadOptionsAreUsageErrors) {
    for (const char* args :
         {"validate --range 0..3", "validate --range 5", "validate --bogus 1", "validate --levels"})
        EXPECT_EQ(runSim(args).status, 2) << args;
}

}  // namespace
