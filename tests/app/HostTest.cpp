// The desktop host through the built program: the data directory and the
// time reach the game through the bridge, and the test store pays or
// refuses as told.
#include "GameProcess.h"

using namespace gametest;

TEST(DesktopHost, TimeDataDirectoryAndTheTestStoreGoThroughTheBridge) {
    TempDir dir("host");
    writeFile(dir.path / "s.txt", "wait 0.5\nbuy 3\nwait 0.5\nquit\n");
    // 1425723630 s: 2015-03-07 10:20:30 UTC.
    const std::string args = "--offscreen --fixed-step --seed 1425723630 --data-dir data --script s.txt";
    const struct {
        const char* store;
        const char* says;
        bool credited;
    } cases[] = {
        {"decline", "test store: 10000031774504 not bought", false},
        {"approve", "test store: 10000031774504 bought", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        Result r = runGame(args + " --store " + c.store, dir.path);
        PT_SKIP_WITHOUT_OFFSCREEN(r);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("bridge: data directory data\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("bridge: time answer 20150307102030"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("credited 300 coins") != std::string::npos, c.credited) << r.err;
    }
}
