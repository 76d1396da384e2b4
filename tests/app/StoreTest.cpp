// The desktop test store as a player meets it: its question drawn in the
// game's window, a bought pack that survives the run ending before its
// credit, and one game copy per data directory.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "GameProcess.h"

using namespace gametest;

namespace {

const std::string kLevelRun = "--offscreen --fixed-step --seed 1 --level 6 --data-dir data ";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(TestStore, AsksInsideTheGameWindowAndBuysOnlyOnBuy) {
    TempDir dir("store_ask");
    // Buy sits at (240, 204) and the close button at (417, 576) on a 480 x 720 screen.
    writeFile(dir.path / "s.txt",
              "wait 1.5\nbuy 3\nwait 0.6\nshot ask.png\ntap 240 204\nwait 0.6\n"
              "buy 0\nwait 0.6\ntap 417 576\nwait 0.6\nquit\n");
    Result r = runGame(kLevelRun + "--script s.txt", dir.path);  // "ask" is the default
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("start: Plum Twist, data directory data\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test store: 10000031774504 bought"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("credited 300 coins"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test store: 10000031774501 not bought"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("credited 30 coins"), std::string::npos) << r.err;
    const Shot shot = loadShot(dir.path / "ask.png");
    ASSERT_TRUE(shot.ok());
    const auto buy = shot.mean(165, 204);  // the button, beside its caption
    EXPECT_GT(buy[1], buy[0] + 40) << "the green Buy button is drawn over the level";
    EXPECT_GT(buy[1], buy[2] + 40);
}

// The run ends in the frame after the store said "bought": the pack is
// credited at the next start, once.
TEST(TestStore, APackBoughtJustBeforeTheEndIsDeliveredAgainAndCreditedOnce) {
    TempDir dir("store_again");
    writeFile(dir.path / "buy.txt", "wait 1.5\nbuy 0\nquit\n");
    writeFile(dir.path / "idle.txt", "wait 0.5\nquit\n");
    Result r = runGame(kLevelRun + "--store approve --script buy.txt", dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.err.find("test store: 10000031774501 bought"), std::string::npos) << r.err;
    ASSERT_EQ(r.err.find("credited"), std::string::npos) << "ended before the report: " << r.err;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        r = runGame(kLevelRun + "--store decline --script idle.txt", dir.path);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(count(r.err, "delivered again"), run == 0 ? 1u : 0u) << r.err;
        EXPECT_EQ(count(r.err, "credited 30 coins"), run == 0 ? 1u : 0u) << r.err;
    }
    EXPECT_EQ(readFile(dir.path / "data" / "TestStore.txt"), "10000031774501 1 1\n");
}

// Another copy holds the data directory: this one says so, ends with 4 and
// writes nothing there.
TEST(TestStore, ASecondCopyOnTheSameDataDirectoryEndsWithoutSaving) {
    TempDir dir("store_lock");
    writeFile(dir.path / "buy.txt", "wait 1.5\nbuy 0\nwait 0.5\nquit\n");
    Result r = runGame(kLevelRun + "--store approve --script buy.txt", dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string profile = readFile(dir.path / "data" / "PermanentData.xml");
    const std::string store = readFile(dir.path / "data" / "TestStore.txt");

    const int fd = ::open((dir.path / "data" / "Running.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    r = runGame(kLevelRun + "--store approve --script buy.txt", dir.path);
    ::close(fd);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_EQ(count(r.err, "another copy of the game is running on the data directory data; this one ends"),
              1u)
        << r.err;
    EXPECT_EQ(readFile(dir.path / "data" / "PermanentData.xml"), profile);
    EXPECT_EQ(readFile(dir.path / "data" / "TestStore.txt"), store);
}
