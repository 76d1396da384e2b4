// Host answers the game did not ask for or cannot use, through the queue the
// JNI entry points and the desktop host post into: bursts of duplicate
// payment reports, codes that are empty, huge or not UTF-8, and time answers
// in the far past or future, running backwards or garbled. Nothing crashes,
// nothing is credited twice, and lives grow only as far as a time answer
// justifies.
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "bridge/HostCalls.h"
#include "platform/Headless.h"
#include "platform/Host.h"
#include "profile/Purchases.h"

namespace {

struct StoreHost : eng::HostBridge {
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string&,
                              const std::string&) override {
        return classPath == "com/tarnvel/plumtwist/AppActivity" &&
               (method == "Purchase" || method == "getTimeFromService");
    }
};

class HostileAnswersTest : public ProfileDirTest {
protected:
    void SetUp() override {
        eng::Headless::setUp(eng::Headless::Options{});
        ProfileDirTest::SetUp();
        eng::setHostBridge(std::make_unique<StoreHost>());
        xml_time.clear();
    }
    void TearDown() override {
        eng::setHostBridge(nullptr);
        ProfileDirTest::TearDown();
        eng::Headless::tearDown();
        xml_time.clear();
    }
    // Answers the time as the host would, then lets the map recompute the lives.
    int livesAfterTime(const std::string& answer) {
        bridge::postSendNet(answer);
        eng::Headless::step();
        return OverallSituation::getInstance()->settleMapLives().lives;
    }
};

TEST_F(HostileAnswersTest, PaymentReportsCreditOnlyWhatWasAskedOnce) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(2);
    const std::string asked = productCode(2);
    const std::string hostile[] = {
        "",
        std::string(1 << 20, '7'),
        asked + "\xF0",
        std::string("\xC3\x28\xFF\xFE"),
        asked.substr(0, 13),
        std::string(asked.c_str(), 5) + '\0' + asked.substr(6),
        productCode(3),  // a real pack nobody asked for
    };
    for (int i = 0; i < 50; ++i) bridge::postSendInfoPur(asked);  // one request, fifty reports
    for (const std::string& code : hostile) bridge::postSendInfoPur(code);
    eng::Headless::step();
    EXPECT_EQ(p->getcoin(), coins + productCoins(2));
    EXPECT_EQ(p->getPendingPurchases(asked), 0);
    EXPECT_EQ(reload()->getcoin(), coins + productCoins(2)) << "the credit is saved once";
}

TEST_F(HostileAnswersTest, LivesGrowOnlyAsFarAsTheTimeAnswersJustify) {
    OverallSituation* p = OverallSituation::getInstance();
    ASSERT_EQ(p->getblood(), 5);
    p->setcurBlood(2);
    p->setLivesBase("20150307100000");
    EXPECT_EQ(livesAfterTime("2015-03-07-10-00-00"), 2);
    EXPECT_EQ(livesAfterTime("2015-03-07-10-29-00"), 2);
    EXPECT_EQ(livesAfterTime("2015-03-07-10-31-00"), 3);
    for (int i = 0; i < 20; ++i) bridge::postSendNet("2015-03-07-10-31-00");  // a burst of one answer
    EXPECT_EQ(livesAfterTime("2015-03-07-10-31-00"), 3) << "the same half hour is not credited twice";
    // Backwards: nothing taken or given, and the base moves back to the
    // answer instead of holding the clock ahead of it.
    EXPECT_EQ(livesAfterTime("2015-03-07-10-05-00"), 3) << "backwards: nothing taken, nothing given";
    EXPECT_EQ(p->getLivesBase(), "20150307100500");
    EXPECT_EQ(p->getTime(), "20150307100500");
    EXPECT_EQ(livesAfterTime("2015-03-07-10-34-00"), 3);
    EXPECT_EQ(livesAfterTime("2015-03-07-10-36-00"), 4);
    EXPECT_EQ(livesAfterTime("9999-12-31-23-59-59"), 5) << "the far future fills the lives, no more";
    EXPECT_EQ(livesAfterTime("0001-01-01-00-00-00"), 5);
    EXPECT_EQ(p->getcurBlood(), 5);

    // Garbled answers read as "error" (the device's time) and break nothing.
    const std::string garbled[] = {"",
                                   std::string(1 << 20, '9'),
                                   "2015-03-07-10-31-0\xF0",
                                   "20151345256161",
                                   "-----",
                                   std::string("2015\0"
                                               "0307103100",
                                               14),
                                   "99999999999999999999999999"};
    for (const std::string& answer : garbled) {
        bridge::postSendNet(answer);
        eng::Headless::step();
        EXPECT_EQ(xml_time, "error") << answer.substr(0, 30);
    }
    EXPECT_LE(p->settleMapLives().lives, 5);
}

}  // namespace
