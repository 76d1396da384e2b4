// The simulator's prop options: pre-level props with --props and bar props
// with "prop:K:R,C" / "prop:5" moves, and their usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/LevelHarness.h"
#include "support/SimRun.h"

namespace {

std::string base() {
    const std::string dir = fixturePath("rules/sim");
    return "play --levels " + dir + " --level 11 --seed 3 --layout " + dir + "/layout.txt ";
}

class PropsSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    }
};

std::vector<std::string> lines(const std::string& out) {
    std::vector<std::string> v;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t nl = out.find('\n', at);
        v.push_back(out.substr(at, nl - at));
        at = nl == std::string::npos ? out.size() : nl + 1;
    }
    return v;
}

TEST_F(PropsSimulator, BarPropsActOnTheGivenCell) {
    const SimRun r = runSim(base() + "prop:1:4,4 prop:5 prop:5 prop:4:0,0");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> l = lines(r.out);
    ASSERT_EQ(l.size(), 5u) << r.out;
    // The glove takes (4, 4); column 4 of the closed board falls by one.
    EXPECT_NE(l[1].find("\"accepted\":true"), std::string::npos) << l[1];
    EXPECT_NE(l[1].find("\"board\":[\"1 1 2 1 .\", \"3 4 5 1 5\""), std::string::npos) << l[1];
    // Five more: the stock of one gives five moves, the empty one nothing.
    EXPECT_NE(l[2].find("\"stepTime\":25"), std::string::npos) << l[2];
    EXPECT_NE(l[3].find("\"accepted\":false"), std::string::npos) << l[3];
    EXPECT_NE(l[3].find("\"stepTime\":25"), std::string::npos) << l[3];
    // The wand still works after the shop was closed again.
    EXPECT_NE(l[4].find("\"accepted\":true"), std::string::npos) << l[4];
    const bool line = l[4].find("\"board\":[\"1H 1 2 1 .\"") != std::string::npos ||
                      l[4].find("\"board\":[\"1V 1 2 1 .\"") != std::string::npos;
    EXPECT_TRUE(line) << l[4];
    EXPECT_EQ(runSim(base() + "prop:1:4,4 prop:5").out, runSim(base() + "prop:1:4,4 prop:5").out);
}

TEST_F(PropsSimulator, PreLevelPropsLandBeforeTheFirstMove) {
    const SimRun r = runSim("play --level 4 --seed 5 --props 1,0,1");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string line = lines(r.out)[0];
    const std::string start = line.substr(line.find("\"board\":"));
    EXPECT_EQ(std::count(start.begin(), start.end(), 'B'), 1) << start;
    EXPECT_EQ(std::count(start.begin(), start.end(), 'U'), 1) << start;
}

TEST_F(PropsSimulator, BadPropArgumentsAreUsageErrors) {
    for (const char* args :
         {"--props 1,2,0", "--props 1,1", "prop:6:1,1", "prop:1", "prop:2:9", "prop:5:1,1", "prop:2:7,0"}) {
        SCOPED_TRACE(args);
        const SimRun r = runSim(base() + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
