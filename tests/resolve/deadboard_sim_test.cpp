// The simulator's move lines carry the last check's hint and the reshuffles
// the move led to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Scratch.h"
#include "support/SimRun.h"

namespace {

// The "frames" field of a move line, -1 when it has none.
int framesOf(const std::string& line) {
    const std::size_t at = line.find("\"frames\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 9);
}

}  // namespace

TEST(SimulatorDeadBoard, MoveLinesTellTheHintAndTheReshuffles) {
    if (!simBuilt()) GTEST_SKIP() << "build the plumtwist-sim target first";
    // Juice boxes everywhere but three 0s: the one move clears them, and what
    // drops in can never make a line among the boxes.
    const std::string layout = scratchFile("deadboard_sim_layout.txt");
    {
        std::ofstream f(layout);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const bool fruit = (r == 6 && c < 2) || (r == 5 && c == 2);
                f << (fruit ? "0" : (r + c) % 2 ? "J1" : "J2") << (c < 6 ? " " : "\n");
            }
        }
    }
    const std::string out =
        runSim("play --no-tutorials --level 1 --layout " + layout + " \"6,0>6,1\" \"5,2>6,2\"").out;
    ASSERT_NE(out.find("\"type\":\"start\""), std::string::npos) << out;
    // The first drag swaps two 0s and makes nothing; the hint names the real move.
    const std::size_t first = out.find("\"type\":\"move\"");
    const std::size_t second = out.find("\"type\":\"move\"", first + 1);
    ASSERT_NE(second, std::string::npos) << out;
    const std::string line1 = out.substr(first, second - first), line2 = out.substr(second);
    EXPECT_NE(line1.find("\"hint\":[37, 43, 42], \"reshuffles\":0"), std::string::npos) << line1;
    // The real move leaves a dead board: five reshuffles, the level is lost, no hint.
    EXPECT_NE(line2.find("\"hint\":[-1, -1, -1], \"reshuffles\":5"), std::string::npos) << line2;
    EXPECT_NE(line2.find("\"result\":\"lost\""), std::string::npos) << line2;
    // Each line tells how long its move took to come to rest: a swap there and
    // back, then a clear, a fall and five reshuffles take longer.
    EXPECT_GT(framesOf(line1), 0) << line1;
    EXPECT_GT(framesOf(line2), framesOf(line1)) << line2;
}
