// The lives clock: calendar carries, the map's recomputation and countdown,
// spending a life, and the host's time answer reaching the running clock.
#include <climits>
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "bridge/HostAnswers.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "profile/LivesClock.h"
#include "profile/LivesMapScreen.h"
#include "profile/LivesRules.h"

namespace {

enum class Op { Tick, Map, Spend, Countdown, Answer };

// One table for the rule's edge cases. `shown` is what the step shows:
// the clock after a tick, the countdown label (or "full") after a map or
// countdown step, xml_time after an answer.
TEST(LivesClock, EdgeCases) {
    eng::setLogQuiet(true);
    struct Case {
        const char* what;
        Op op;
        int lives, maxLives;
        const char* base;
        const char* clock;  // for Countdown: the countdown label; for Answer: the raw answer
        int livesAfter;
        const char* baseAfter;
        const char* shown;
    };
    const Case cases[] = {
        {"tick carries into the month", Op::Tick, 0, 0, "", "20150131235959", 0, "", "20150201000000"},
        {"tick carries into the year", Op::Tick, 0, 0, "", "20151231235959", 0, "", "20160101000000"},
        {"tick reaches the leap day", Op::Tick, 0, 0, "", "20160228235959", 0, "", "20160229000000"},
        {"tick leaves February 28 of a common year", Op::Tick, 0, 0, "", "20150228235959", 0, "",
         "20150301000000"},
        {"2 of 5, base 65 minutes ago", Op::Map, 2, 5, "20150307091530", "20150307102030", 4,
         "20150307101530", "25:00"},
        {"4 of 5, base 3 hours ago", Op::Map, 4, 5, "20150307072030", "20150307102030", 5, "20150307072030",
         "full"},
        {"full lives show full without a clock", Op::Map, 6, 5, "0", "", 5, "0", "full"},
        {"no base starts one at the clock", Op::Map, 1, 5, "0", "20150307102030", 1, "20150307102030",
         "30:00"},
        {"base across a month end", Op::Map, 1, 5, "20150131234500", "20150201002000", 2, "20150201001500",
         "25:00"},
        {"clock behind the base credits nothing", Op::Map, 2, 5, "20150307102030", "20150307092030", 2,
         "20150307102030", "30:00"},
        {"clock unset: nothing credited, nothing started", Op::Map, 2, 5, "0", "", 2, "0", "30:00"},
        {"spending at 0 lives with no time elapsed", Op::Spend, 0, 5, "20150307102030", "20150307102030", 0,
         "20150307102030", ""},
        {"spending at full lives restarts the base", Op::Spend, 5, 5, "20150307072030", "20150307102030", 4,
         "20150307102030", ""},
        {"spending with the clock unset keeps the base", Op::Spend, 3, 5, "20150307072030", "", 2,
         "20150307072030", ""},
        {"00:00 gives a life one second later", Op::Countdown, 2, 5, "20150307102030", "00:00", 3,
         "20150307105030", "30:00"},
        {"00:00 with the last life missing shows full", Op::Countdown, 4, 5, "20150307102030", "00:00", 5,
         "20150307105030", "full"},
        {"minutes drop at :00", Op::Countdown, 2, 5, "20150307102030", "25:00", 2, "20150307102030", "24:59"},
        {"dashes removed", Op::Answer, 0, 0, "", "2015-03-07-10-20-30", 0, "", "20150307102030"},
        {"error stays error", Op::Answer, 0, 0, "", "error", 0, "", "error"},
        {"13th month is refused", Op::Answer, 0, 0, "", "2015-13-07-10-20-30", 0, "", "error"},
        {"February 30 is refused", Op::Answer, 0, 0, "", "20150230102030", 0, "", "error"},
        {"short answer is refused", Op::Answer, 0, 0, "", "2015-03-07", 0, "", "error"},
        {"letters are refused", Op::Answer, 0, 0, "", "2015O307102030", 0, "", "error"},
        // A year is four digits: outside 1000..9999 the clock could not be
        // written back, and the tick would stop.
        {"a year before 1000 is refused", Op::Answer, 0, 0, "", "0303-01-01-00-00-00", 0, "", "error"},
        {"year 1000 is taken", Op::Answer, 0, 0, "", "1000-01-01-00-00-00", 0, "", "10000101000000"},
        {"year 9999 is taken", Op::Answer, 0, 0, "", "9999-12-31-23-59-58", 0, "", "99991231235958"},
        {"tick reaches the last second it can write", Op::Tick, 0, 0, "", "99991231235958", 0, "",
         "99991231235959"},
        {"tick stands there", Op::Tick, 0, 0, "", "99991231235959", 0, "", "99991231235959"},
        {"a base moved past the last second stands there", Op::Countdown, 2, 5, "99991231234500", "00:00", 3,
         "99991231235959", "30:00"},
        // Counts at the ends of the int's range.
        {"spending from INT_MIN lives leaves none", Op::Spend, INT_MIN, 5, "0", "20150307102030", 0,
         "20150307102030", ""},
        {"the map counts INT_MIN lives as none", Op::Map, INT_MIN, 5, "0", "20150307102030", 0,
         "20150307102030", "30:00"},
        {"a life at 00:00 stops at INT_MAX", Op::Countdown, INT_MAX, INT_MAX, "20150307102030", "00:00",
         INT_MAX, "20150307105030", "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int livesAfter = c.lives;
        std::string baseAfter = c.base, shown;
        switch (c.op) {
            case Op::Tick: {
                lives::ClockTime t;
                ASSERT_TRUE(lives::parseClock(c.clock, t));
                shown = lives::formatClock(lives::addSecond(t));
                break;
            }
            case Op::Map:
            case Op::Countdown: {
                const lives::MapLives m = c.op == Op::Map
                                              ? lives::mapSetTime(c.lives, c.maxLives, c.base, c.clock)
                                              : lives::secondMove(c.lives, c.maxLives, c.base, "", c.clock);
                livesAfter = m.lives;
                baseAfter = m.base;
                shown = m.full ? "full" : m.countdown;
                EXPECT_EQ(m.running, !m.full && (c.op == Op::Countdown || lives::isValidClock(c.clock)));
                break;
            }
            case Op::Spend: {
                const lives::SpendResult r = lives::spendLife(c.lives, c.maxLives, c.base, c.clock);
                livesAfter = r.lives;
                baseAfter = r.base;
                break;
            }
            case Op::Answer:
                Gettime(c.clock);  // no profile and no data directory: only xml_time changes
                shown = xml_time;
                break;
        }
        EXPECT_EQ(livesAfter, c.livesAfter);
        EXPECT_EQ(baseAfter, c.baseAfter);
        EXPECT_EQ(shown, c.shown);
    }
    eng::setLogQuiet(false);
}

TEST(LivesClock, ElapsedSecondsSpanLeapYearsAndRunNegative) {
    lives::ClockTime a, b;
    ASSERT_TRUE(lives::parseClock("20160101000000", a));
    ASSERT_TRUE(lives::parseClock("20170101000000", b));
    EXPECT_EQ(lives::elapsedSeconds(a, b), 366LL * 86400);
    EXPECT_EQ(lives::elapsedSeconds(b, a), -366LL * 86400);
    // Moving a base forward across the leap day.
    ASSERT_TRUE(lives::parseClock("20160228233010", a));
    EXPECT_EQ(lives::formatClock(lives::addMinutes(a, 60)), "20160229003010");
}

// A screen that stands for the level map.
struct MapStandIn : eng::Layer, LivesMapScreen {
    int refreshed = 0;
    void setTime() override { ++refreshed; }
};

class ProfileClockTest : public ProfileDirTest {
protected:
    void SetUp() override {
        ProfileDirTest::SetUp();
        eng::Headless::Options o;
        o.clockStart = 1425723630;  // 2015-03-07 10:20:30 UTC
        eng::Headless::setUp(o);
    }
    void TearDown() override {
        eng::Headless::tearDown();
        ProfileDirTest::TearDown();
    }
};

TEST_F(ProfileClockTest, AnswersSetTheClockAndOneTickKeepsIt) {
    OverallSituation* p = OverallSituation::getInstance();
    EXPECT_FALSE(p->isClockSet());
    eng::Headless::stepSeconds(2);
    EXPECT_EQ(p->getTime(), "") << "no tick before the first answer";

    Gettime("2015-03-07-23-59-58");
    EXPECT_EQ(p->getTime(), "20150307235958");
    Gettime("2015-03-07-23-59-58");  // a second answer must not add a second tick
    eng::Headless::stepSeconds(2.01f);
    EXPECT_EQ(p->getTime(), "20150308000000");

    // A garbled answer falls back to the device's time, never a garbage clock.
    Gettime("20151399");
    EXPECT_EQ(xml_time, "error");
    EXPECT_TRUE(p->isClockSet());
    EXPECT_EQ(p->getTime().substr(0, 8), "20150307");

    // At the end of year 9999 the clock stands still instead of stopping.
    Gettime("9999-12-31-23-59-58");
    eng::Headless::stepSeconds(3.01f);
    EXPECT_EQ(p->getTime(), "99991231235959");
    Gettime("0303-01-01-00-00-00");
    eng::Headless::stepSeconds(1.01f);
    EXPECT_TRUE(p->isClockSet());
    EXPECT_EQ(p->getTime().substr(0, 8), "20150307") << "the device's time, ticking";
}

// A life spent while the clock ran ahead saves a base in the future. The
// next start's answer moves it back: the clock is never set forward to it,
// and lives come back from then on.
TEST_F(ProfileClockTest, ABaseAheadOfTheAnswerMovesBackToIt) {
    struct Case {
        const char* what;
        const char* ahead;  // the answer when the life is spent
        const char* now;    // the answer at the next start
        const char* nowClock;
        const char* later;  // 31 minutes on
    };
    const Case cases[] = {
        {"one far-future answer", "9999-12-31-22-00-00", "2015-03-07-10-20-30", "20150307102030",
         "2015-03-07-10-51-30"},
        {"summer time's last hour, then the same hour again", "2015-10-25-02-30-00", "2015-10-25-02-10-00",
         "20151025021000", "2015-10-25-02-41-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path());
        OverallSituation* p = reload();
        Gettime(c.ahead);
        p->spendLife();
        ASSERT_EQ(p->getcurBlood(), 4);
        p->savaData();

        p = reload();
        Gettime(c.now);
        EXPECT_EQ(p->getLivesBase(), c.nowClock);
        lives::MapLives m = p->settleMapLives();
        EXPECT_EQ(p->getTime(), c.nowClock) << "the clock is not set forward to the old base";
        EXPECT_EQ(m.countdown, "30:00");
        Gettime(c.later);
        EXPECT_EQ(p->settleMapLives().lives, 5);
    }
}

TEST_F(ProfileClockTest, MapRefreshesOnAReturnAndOnTheFirstAnswer) {
    OverallSituation* p = OverallSituation::getInstance();
    MapStandIn map;
    p->setLayer(&map);
    Gettime("error");
    EXPECT_EQ(map.refreshed, 1) << "the map had no clock before the first answer";
    EXPECT_EQ(p->getTime(), "20150307102030");
    Gettime("20150307110000");
    EXPECT_EQ(map.refreshed, 1) << "a plain later answer does not recompute the map";

    p->setGoBack(true);
    p->reGetTime();
    Gettime("20150307120000");
    EXPECT_FALSE(p->getGoBack());
    EXPECT_EQ(map.refreshed, 2);
    EXPECT_EQ(p->getTime(), "20150307120000");
    p->setLayer(nullptr);
}

TEST_F(ProfileClockTest, TheMapsStepsWriteLivesAndBaseBack) {
    OverallSituation* p = OverallSituation::getInstance();
    p->setblood(5);
    p->setcurBlood(2);
    p->setLivesBase("20150307091530");
    p->setTime(std::string("20150307102030"));
    lives::MapLives m = p->settleMapLives();
    EXPECT_EQ(p->getcurBlood(), 4);
    EXPECT_EQ(p->getLivesBase(), "20150307101530");
    EXPECT_EQ(m.countdown, "25:00");
    p->setTime(std::string("20150307104530"));  // 25 minutes on
    m = p->countdownTick("00:00");
    EXPECT_TRUE(m.full);
    EXPECT_EQ(p->getcurBlood(), 5);
    p->spendLife();
    EXPECT_EQ(p->getcurBlood(), 4);
    EXPECT_EQ(p->getLivesBase(), "20150307104530");
    // The base and the lives reach the file with the next save.
    p->savaData();
    p = reload();
    EXPECT_EQ(p->getcurBlood(), 4);
    EXPECT_EQ(p->getLivesBase(), "20150307104530");
}

}  // namespace
