// A save killed at any moment leaves a complete profile: the one before it
// or the one it was writing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <vector>

#include "ProfileFixture.h"

namespace {

class CrashSafetyTest : public ProfileDirTest {
protected:
    void killRounds(int copies, int rounds, unsigned seed);
};

void setAllCounters(OverallSituation* p, int v) {
    p->setblood(v), p->setcurBlood(v), p->setcoin(v), p->sethammer(v), p->sethorizontal(v);
    p->setvertical(v), p->setfive(v), p->setmagic(v), p->sethorVerProp(v), p->setbombProp(v);
    p->setuniversialProp(v);
}

// The common value of the eleven counters, or -1 when they differ (parts of
// two saves).
int commonCounter(const OverallSituation* p) {
    const int v = p->getcoin();
    const int all[] = {p->getblood(),    p->getcurBlood(),      p->gethammer(), p->gethorizontal(),
                       p->getvertical(), p->getfive(),          p->getmagic(),  p->gethorVerProp(),
                       p->getbombProp(), p->getuniversialProp()};
    for (int x : all)
        if (x != v) return -1;
    return v;
}

// Forks `copies` processes that each load the profile and save it in a loop
// with rising counters, kills them all with SIGKILL at a random moment and
// checks the profile left behind, `rounds` times.
void CrashSafetyTest::killRounds(int copies, int rounds, unsigned seed) {
    OverallSituation* p = OverallSituation::getInstance();
    setAllCounters(p, 1);  // a maximum of no lives would be repaired as it loads
    const auto t0 = std::chrono::steady_clock::now();
    p->savaData();
    const long saveMicros = std::max<long>(
        100,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());

    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> delay(0, 3 * saveMicros * copies);
    int last = 1;
    int progressed = 0;
    int interrupted = 0;  // kills that left a half-written temporary file
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> pids;
        for (int c = 0; c < copies; ++c) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(ready[0]);
                OverallSituation::destroyInstance();
                OverallSituation* child = OverallSituation::getInstance();
                const char go = 1;
                if (::write(ready[1], &go, 1) != 1) ::_exit(2);
                for (int k = last + 1; k < last + 100000; ++k) {
                    setAllCounters(child, k);
                    child->savaData();
                }
                ::_exit(0);
            }
            ::close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            ::close(ready[0]);
            pids.push_back(pid);
        }
        ::usleep(static_cast<useconds_t>(delay(rng)));
        for (pid_t pid : pids) ::kill(pid, SIGKILL);
        for (pid_t pid : pids) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }

        SCOPED_TRACE(round);
        interrupted += temporaries() > 0;
        ASSERT_FALSE(exists("PermanentData.xml.bad")) << "a copy found the profile unreadable";
        TiXmlDocument disk;
        ASSERT_NO_FATAL_FAILURE(parseDisk(disk));
        p = reload();
        ASSERT_FALSE(exists("PermanentData.xml.bad")) << "the profile was unreadable";
        const int now = commonCounter(p);
        ASSERT_NE(now, -1) << "counters from two different saves";
        ASSERT_GE(now, last) << "an older profile came back";
        progressed += now > last;
        last = now;
        ASSERT_EQ(temporaries(), 0) << "loading leaves the temporary files of killed saves";
    }
    // The kills must have landed inside saves, not only between them.
    EXPECT_GT(progressed, 0);
    EXPECT_GT(interrupted, 0);
}

TEST_F(CrashSafetyTest, SaveKilledAtRandomMomentsLeavesTheOldOrTheNewProfile) {
    killRounds(1, 200, 20261230);
}

// Two copies of the game sharing a data directory, both saving when killed.
TEST_F(CrashSafetyTest, TwoCopiesKilledWhileSavingLeaveACompleteProfile) {
    killRounds(2, 250, 20261231);
}

}  // namespace
