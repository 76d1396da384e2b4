// The desktop game killed with SIGKILL at random moments while it starts,
// plays a level, buys coin packs from the test store and saves, alone or as
// two copies started together on one data directory (the second is turned
// away by the directory's lock, or killed first). After every kill the
// profile on disk is the one from before the round or a complete later save:
// it unscrambles, parses, loads without being set aside, and its coins are
// the installed amount plus whole packs, never fewer than before the round.
// The packs credited lie between what the store was told and what it
// approved; once a run has ended normally (the store delivers again what it
// was not told of), credited equals approved, exactly.
//
// PT_KILL_ROUNDS sets the number of rounds of each kind (default 2, a short
// form for the test command; scripts/soak.sh kill runs the long one),
// PT_KILL_SEED the moments.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <random>
#include <sstream>
#include <vector>

#include "GameProcess.h"
#include "platform/FileUtils.h"
#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"
#include "profile/Purchases.h"

extern char** environ;

using namespace gametest;

namespace {

constexpr int kPurchases = 10;
constexpr int kPack = 0;

int envCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// A level played move by move with a purchase before each move: every
// purchase and the level's own events save the profile.
std::string killScript() {
    std::string s = "wait 1.5\n";
    for (int i = 0; i < kPurchases; ++i) {
        s += "buy " + std::to_string(kPack) + "\nwait 0.2\n";
        s += "dragcell " + std::to_string(i % 6) + " " + std::to_string(i % 5) + " " + std::to_string(i % 6) +
             " " + std::to_string(i % 5 + 1) + "\nwait 1.2\n";
    }
    return s + "quit\n";
}

pid_t launch(const std::filesystem::path& cwd, int copy) {
    const std::string bin = std::string(PT_BINARY_DIR) + "/plumtwist";
    const std::string out = (cwd / ("out" + std::to_string(copy) + ".txt")).string();
    std::vector<std::string> args = {bin,       "--offscreen", "--fixed-step", "--seed", "1425723630",
                                     "--level", "6",           "--data-dir",   "data",   "--store",
                                     "approve", "--script",    "kill.script"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(cwd);
    const int rc = posix_spawn(&pid, bin.c_str(), &files, nullptr, argv.data(), envp.data());
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
        writeFile(dir_.path / "kill.script", killScript());
        std::filesystem::create_directories(data());
        // The coins a new player starts with: the installed profile, loaded.
        installed_ = coinsOnDisk();
    }
    void TearDown() override {
        OverallSituation::destroyInstance();
        XMLRources.clear();
        eng::setLogQuiet(false);
    }

    std::filesystem::path data() const { return dir_.path / "data"; }
    // The test store's record of the pack: {approved, reported credited}.
    std::pair<int, int> storeSales() const {
        std::istringstream in(readFile(data() / "TestStore.txt"));
        std::string code;
        int bought = 0, credited = 0;
        while (in >> code >> bought >> credited)
            if (code == productCode(kPack)) return {bought, credited};
        return {0, 0};
    }
    // A run that ends normally: it loads the profile, and the store delivers
    // again whatever the game had not reported credited.
    void settle(int before) {
        writeFile(dir_.path / "settle.script", "wait 0.5\nquit\n");
        Result r = runGame(
            "--offscreen --fixed-step --seed 1 --level 6 --data-dir data --store decline "
            "--script settle.script",
            dir_.path);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto [approved, told] = storeSales();
        const int credited = (coinsOnDisk() - installed_) / productCoins(kPack);
        ASSERT_EQ(credited, approved) << "credited equals approved, exactly";
        ASSERT_EQ(told, approved) << "the store was told of every credit";
        ASSERT_GE(coinsOnDisk(), before);
        settled_ += approved;
    }
    void newPlayer() const {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
    }
    std::string profile() const { return (data() / "PermanentData.xml").string(); }

    // The coins of the profile on disk as the game loads it.
    int coinsOnDisk() {
        OverallSituation::destroyInstance();
        XMLRources = data().string();
        const int coins = OverallSituation::getInstance()->getcoin();
        OverallSituation::destroyInstance();
        return coins;
    }

    // `rounds` rounds of `copies` games started together and killed together
    // at a random moment of their run; returns the kills that found the game
    // past its first purchase.
    void killRounds(int copies, int rounds, unsigned seed, int& kills, int& bought) {
        std::mt19937 rng(seed);
        newPlayer();
        int before = installed_;
        int approvedBefore = 0;  // packs the store had approved at the end of the last round
        // A round whose games had all ended before the kill is played again
        // with half the spread (at most three times in a row): how fast a run
        // goes depends on the machine's load, and a kill after the end tests
        // nothing.
        int retry = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            std::vector<pid_t> pids;
            for (int c = 0; c < copies; ++c) {
                const pid_t pid = launch(dir_.path, c);
                ASSERT_GT(pid, 0);
                pids.push_back(pid);
            }
            // Within the first 60% of a whole run as measured once: some kills
            // land in the start, the rest in play among the saves.
            std::uniform_int_distribution<int> micros(0, (runMicros_ * 6 / 10) >> retry);
            ::usleep(useconds_t(micros(rng)));
            for (pid_t pid : pids) ::kill(pid, SIGKILL);
            int landed = 0;
            for (pid_t pid : pids) {
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                landed += WIFSIGNALED(status);
                if (WIFEXITED(status)) {
                    // Turned away by the lock (4), or a whole run done before the kill.
                    ASSERT_TRUE(WEXITSTATUS(status) == 4 || WEXITSTATUS(status) == 0)
                        << "status " << WEXITSTATUS(status);
                    turnedAway_ += WEXITSTATUS(status) == 4;
                }
            }
            kills += landed;
            if (landed == 0 && retry < 3) {
                ++retry;
                --round;
            } else {
                retry = 0;
            }
            if (!std::filesystem::exists(profile())) {
                ASSERT_EQ(before, installed_) << "the profile of an earlier round is gone";
                continue;  // killed before the profile was installed
            }
            std::string bytes, plain;
            ASSERT_TRUE(profile_storage::readWholeFile(profile(), bytes));
            ASSERT_TRUE(profile_storage::unscramble(bytes, profileScrambleKey(), plain) ||
                        bytes.find("<?xml") == 0)
                << "neither scrambled nor the installed file";
            TiXmlDocument doc;
            if (plain.empty()) plain = bytes;
            doc.Parse(plain.c_str());
            ASSERT_FALSE(doc.Error()) << "a torn profile: " << doc.ErrorDesc();
            const int coins = coinsOnDisk();
            for (const auto& e : std::filesystem::directory_iterator(data()))
                ASSERT_EQ(e.path().filename().string().find(".bad"), std::string::npos)
                    << "the profile was set aside as unreadable";
            ASSERT_GE(coins, before) << "an older profile came back";
            ASSERT_EQ((coins - installed_) % productCoins(kPack), 0)
                << coins << " is not a number of whole packs";
            const auto [approved, told] = storeSales();
            // A round buys at most its own packs, plus those an earlier round
            // had approved but not credited, which the store delivers again.
            const int owedBefore = approvedBefore - (before - installed_) / productCoins(kPack);
            ASSERT_LE(coins, before + (kPurchases * copies + owedBefore) * productCoins(kPack));
            ASSERT_GE(coins - installed_, told * productCoins(kPack)) << "the store was told before the save";
            ASSERT_LE(coins - installed_, approved * productCoins(kPack)) << "more credited than approved";
            bought += coins > before;
            before = coins;
            approvedBefore = approved;
            // Each round starts a new player again, so purchases keep being
            // interrupted rather than the coins only growing.
            if (round % 4 == 3) {
                ASSERT_NO_FATAL_FAILURE(settle(before));
                newPlayer();
                before = installed_;
                approvedBefore = 0;
            }
        }
        ASSERT_NO_FATAL_FAILURE(settle(before));
    }

    // How long one whole run takes here, measured once: the kills spread over it.
    bool measureRun() {
        Result r = runGame(
            "--offscreen --fixed-step --seed 1425723630 --level 6 --data-dir data --store approve "
            "--script kill.script",
            dir_.path);
        if (r.exitCode == 3) return false;
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("credited"), std::string::npos) << r.err;
        EXPECT_EQ(coinsOnDisk(), installed_ + kPurchases * productCoins(kPack)) << "every purchase is kept";
        EXPECT_EQ(storeSales(), std::make_pair(kPurchases, kPurchases)) << "approved and reported credited";
        return true;
    }

    TempDir dir_{"kill"};
    int installed_ = 0;
    int settled_ = 0;
    int turnedAway_ = 0;
    int runMicros_ = 0;
};

TEST_F(KillTest, GameKilledWhilePlayingSavingAndBuyingKeepsACompleteProfile) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!measureRun()) GTEST_SKIP() << "no offscreen OpenGL ES 2 context";
    runMicros_ = int(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());

    const int rounds = envCount("PT_KILL_ROUNDS", 2);
    const unsigned seed = unsigned(envCount("PT_KILL_SEED", 20261230));
    int kills = 0, bought = 0;
    ASSERT_NO_FATAL_FAILURE(killRounds(1, rounds, seed, kills, bought));
    ASSERT_NO_FATAL_FAILURE(killRounds(2, rounds, seed + 1, kills, bought));
    std::printf(
        "kill test: %d kills in %d rounds, %d found new purchases saved, %d packs approved and credited, "
        "%d copies turned away\n",
        kills, 2 * rounds, bought, settled_, turnedAway_);
    EXPECT_GT(kills, rounds) << "most kills must land while the game runs";
    if (rounds >= 4) {
        EXPECT_GT(bought, 0) << "some kills must come after a purchase was saved";
    }
}

}  // namespace
