// Coin packs through the host, and the credits paid with coins.
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "bridge/HostAnswers.h"
#include "platform/Host.h"
#include "platform/Notification.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/Purchases.h"

namespace {

// Checks coin purchases from request to credit, with a fake host standing in for the platform
// store. A test asks for a pack through dealCoinPurchase, the fake records the product code it is
// sent, and the test plays the store's answer by calling GetPayout. The results are read from
// three places: the profile in memory, the saved file, and the credit reports and coinUpdate
// notifications counted on the way. The request must come before the answer, since a known code is
// credited only against a pending request. The last tests cover saturation at the counter limit
// and the credits for lives and props.
struct StoreHost : eng::HostBridge {
    std::vector<std::string> codes;
    std::vector<std::string> credited;  // the arguments of "PurchaseCredited"
    std::function<void()> onCredited;
    // When false, a Purchase call falls through to the final return and reports failure, as if the
    // Java method did not exist.
    bool hasPurchase = true;
    std::string lastCredited() const { return credited.empty() ? std::string() : credited.back(); }
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override {
        if (classPath != "com/tarnvel/plumtwist/AppActivity") return false;
        if (method == "Purchase" && signature == "(Ljava/lang/String;)V" && hasPurchase) {
            codes.push_back(arg);
            return true;
        }
        if (method == "PurchaseCredited" && signature == "(Ljava/lang/String;)V") {
            credited.push_back(arg);
            // Runs after the argument is stored, so the callback can read the current report
            // through lastCredited().
            if (onCredited) onCredited();
            return true;
        }
        return method == "getTimeFromService";
    }
};

class PurchasesTest : public ProfileDirTest {
protected:
    void SetUp() override {
        ProfileDirTest::SetUp();
        auto h = std::make_unique<StoreHost>();
        // The bridge takes ownership in the next statement, so this raw pointer is valid only
        // until TearDown replaces the bridge.
        host = h.get();
        eng::setHostBridge(std::move(h));
        eng::NotificationCenter::getInstance()->addObserver(
            &observer, [this](eng::Ref*) { ++coinUpdates; }, "coinUpdate");
    }
    void TearDown() override {
        // The notification center is a singleton and the callback captures this, so it has to go
        // before the fixture does.
        eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
        eng::setHostBridge(nullptr);
        ProfileDirTest::TearDown();
    }
    // The coins the saved file holds.
    int savedCoins() {
        // Reads the file rather than the profile object, so a credit that was never saved shows up
        // as a difference. A missing or empty ALLCOIN gives -1, which no expected balance here
        // equals.
        TiXmlDocument doc;
        parseDisk(doc);
        const TiXmlElement* el = doc.RootElement()->FirstChildElement("ALLCOIN");
        return el && el->GetText() ? std::atoi(el->GetText()) : -1;
    }
    StoreHost* host = nullptr;
    eng::Ref observer;
    int coinUpdates = 0;
};

TEST_F(PurchasesTest, ProductCodesShareThePrefixAndEndIn01To06) {
    for (int pack = 0; pack < kCoinPackCount; ++pack) {
        const std::string code = productCode(pack);
        ASSERT_EQ(code.size(), 14u);
        EXPECT_EQ(code.substr(0, 12), productCode(0).substr(0, 12));
        // The suffix counts from one while packs count from zero: pack 0 ends in 01 and pack 5 in
        // 06.
        EXPECT_EQ(code.substr(12), std::string("0") + char('1' + pack));
        EXPECT_EQ(productPack(code), pack);
    }
    EXPECT_EQ(productCode(6), "");
    EXPECT_EQ(productPack(productCode(0).substr(0, 12) + "07"), -1);
}

TEST_F(PurchasesTest, ACreditedPurchasePostsCoinUpdateAndSaves) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(3);
    ASSERT_EQ(host->codes, std::vector<std::string>{productCode(3)});
    EXPECT_EQ(p->getcoin(), coins) << "nothing is credited before the host answers";
    GetPayout(productCode(3));
    EXPECT_EQ(p->getcoin(), coins + 300);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_EQ(savedCoins(), coins + 300);
}

TEST_F(PurchasesTest, EachRequestIsCreditedExactlyOnce) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(0);
    dealCoinPurchase(0);  // a second request before the first answer is sent too
    EXPECT_EQ(host->codes.size(), 2u);
    // Two requests are pending, so the first two answers add 30 each and the third adds nothing.
    // The third posts no coinUpdate either, which is why the count below stays at 2.
    for (int i = 0; i < 3; ++i) GetPayout(productCode(0));  // the host answers once too often
    EXPECT_EQ(p->getcoin(), coins + 60);
    EXPECT_EQ(coinUpdates, 2);
    GetPayout(productCode(1));  // never asked for
    EXPECT_EQ(p->getcoin(), coins + 60);
}

TEST_F(PurchasesTest, AnUnknownProductCodeCreditsNothing) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    // Goes past dealCoinPurchase, which would refuse a pack without a product code, so that the
    // unknown code really reaches the host.
    purchaseFunc("Purchase", "999");
    GetPayout("999");
    EXPECT_EQ(p->getcoin(), coins);
    EXPECT_EQ(coinUpdates, 1) << "still notified and saved";
    EXPECT_EQ(savedCoins(), coins);
    dealCoinPurchase(6);
    dealCoinPurchase(-1);
    // The single entry is the 999 sent above: packs 6 and -1 were turned away before the host was
    // called.
    EXPECT_EQ(host->codes.size(), 1u);
}

// An unknown code differs here from a known one without a request, which neither credits nor
// notifies. The 77 coins reach the disk only through the save that GetPayout makes.
TEST_F(PurchasesTest, AnUnknownCodeWithoutARequestStillNotifiesAndSaves) {
    OverallSituation* p = OverallSituation::getInstance();
    p->setcoin(77);  // in memory only until a save
    GetPayout("999");
    EXPECT_EQ(p->getcoin(), 77);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_EQ(savedCoins(), 77);
}

// The request is on disk before the host is asked: a restart between the
// payment and its report loses nothing, and a report after the credit (a
// store delivering again) credits nothing.
TEST_F(PurchasesTest, ARequestOutlivesARestartAndIsCreditedOnce) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    // Reports have the form code=total, where the total counts the credits of that code so far.
    // The check runs inside the report itself, because looking at the file afterwards could not
    // show that the save came first.
    host->onCredited = [&] {
        if (host->lastCredited() == productCode(1) + "=1") {
            EXPECT_EQ(savedCoins(), coins + 70) << "told only after the save";
        }
    };
    dealCoinPurchase(1);
    p = reload();
    EXPECT_EQ(p->getPendingPurchases(productCode(1)), 1);
    GetPayout(productCode(1));
    EXPECT_EQ(p->getcoin(), coins + 70);
    EXPECT_EQ(host->lastCredited(), productCode(1) + "=1");
    p = reload();
    EXPECT_EQ(p->getPendingPurchases(productCode(1)), 0);
    EXPECT_NE(host->lastCredited().find(productCode(1) + "=1"), std::string::npos)
        << "the load tells the store the saved total again: " << host->lastCredited();
    // The request was used up by the first answer and the reload found none pending, so this
    // repeat leaves the balance at 70 above the start.
    GetPayout(productCode(1));
    EXPECT_EQ(p->getcoin(), coins + 70);
    EXPECT_EQ(savedCoins(), coins + 70);
}

TEST_F(PurchasesTest, AReportBeforeTheProfileExistsWaitsForIt) {
    const int coins = OverallSituation::getInstance()->getcoin();
    dealCoinPurchase(0);
    OverallSituation::destroyInstance();
    GetPayout(productCode(0));
    EXPECT_EQ(OverallSituation::getInstanceIfAlive(), nullptr) << "the report does not load the profile";
    // Creating the profile is what applies the waiting report, so this line has to run before the
    // file and the notification count are checked.
    EXPECT_EQ(OverallSituation::getInstance()->getcoin(), coins + 30);
    EXPECT_EQ(savedCoins(), coins + 30);
    EXPECT_EQ(coinUpdates, 1);
}

TEST_F(PurchasesTest, AFailedSaveIsNotAcknowledged) {
    OverallSituation* p = OverallSituation::getInstance();
    dealCoinPurchase(2);
    // Taken as a baseline because reports may already have been made before the payout; only a new
    // one would be wrong.
    const std::size_t told = host->credited.size();
    // A save ends by renaming its temporary file over the profile, so refusing the rename makes
    // the whole save fail.
    profile_storage::fileCalls().rename = [](const char*, const char*) { return -1; };
    GetPayout(productCode(2));
    profile_storage::fileCalls() = profile_storage::realFileCalls();
    EXPECT_EQ(host->credited.size(), told) << "the store keeps the purchase it was not told of";
    // The store delivers it again at the next start, against the saved request.
    const int coins = reload()->getcoin();
    // The failed save left the old balance and the pending request on disk, so the second delivery
    // is credited in full, and only once: 130 on top of the reloaded coins.
    GetPayout(productCode(2));
    EXPECT_EQ(OverallSituation::getInstance()->getcoin(), coins + 130);
    (void)p;
}

TEST_F(PurchasesTest, CountersSaturateInsteadOfWrapping) {
    struct Case {
        int value;
        long long delta;
        int expected;
    };
    // 2147483600 + 300 is 2147483900, past the 2147483647 a 32-bit int can hold, so the result is
    // the maximum. At the other end 5 - 10 stops at 0, and 40 - 15 shows that a sum within range
    // is left alone.
    for (const Case& c : {Case{2147483600, 300, kCounterMax}, Case{kCounterMax, 1, kCounterMax},
                          Case{5, -10, 0}, Case{0, LLONG_MIN / 2, 0}, Case{40, -15, 25}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(counterPlus(c.value, c.delta), c.expected);
    }
    // Through the real credits (the Debug build's UBSan stopped at the first).
    OverallSituation* p = OverallSituation::getInstance();
    p->setcoin(2147483600);
    dealCoinPurchase(3);
    GetPayout(productCode(3));
    EXPECT_EQ(p->getcoin(), kCounterMax);
    EXPECT_EQ(savedCoins(), kCounterMax);
    p->sethammer(kCounterMax - 1);
    p->dealPropSucess(0, 3);
    EXPECT_EQ(p->gethammer(), kCounterMax);
    p->setcurBlood(kCounterMax);
    p->dealSucessBlood(5);
    EXPECT_EQ(p->getcurBlood(), kCounterMax);
    p->setbombProp(kCounterMax);
    p->dealNomony();
    EXPECT_EQ(p->getbombProp(), kCounterMax);
}

TEST_F(PurchasesTest, ARequestThatCannotBeSavedIsNotSentToTheStore) {
    OverallSituation* p = OverallSituation::getInstance();
    profile_storage::fileCalls().rename = [](const char*, const char*) { return -1; };
    dealCoinPurchase(2);
    profile_storage::fileCalls() = profile_storage::realFileCalls();
    EXPECT_TRUE(host->codes.empty()) << "the store was asked for a request only memory held";
    // The refused request is also taken back in memory; left pending, it would let a later answer
    // credit a purchase the store never saw.
    EXPECT_EQ(p->getPendingPurchases(productCode(2)), 0);
}

TEST_F(PurchasesTest, AMissingStoreMethodDropsTheRequest) {
    host->hasPurchase = false;
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(2);
    // The host refused the call, so nothing is pending and this answer is treated like one nobody
    // asked for: no coins and no notification.
    GetPayout(productCode(2));
    EXPECT_EQ(p->getcoin(), coins);
    EXPECT_EQ(coinUpdates, 0);
}

TEST_F(PurchasesTest, TheNewPlayerPackHidesItsOfferForGood) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(4);
    GetPayout(productCode(4));
    // Pack 4 pays the same 30 coins as pack 0; the flag checked next is what sets it apart.
    EXPECT_EQ(p->getcoin(), coins + 30);
    EXPECT_TRUE(p->getshadowNeddNewGift());
    reload();
    EXPECT_EQ(text("NEWGIFTPALYERNEEDSHADOW"), "true");
}

TEST_F(PurchasesTest, CreditsPaidWithCoins) {
    OverallSituation* p = OverallSituation::getInstance();
    struct Case {
        int n, lives, maxLives, livesAfter, maxAfter;
    };
    // One life takes 2 to 3, and five take 4 to 9, above the maximum of 5, which stays. The 10
    // case raises the maximum and the lives to 8 instead of adding ten lives. 4 is not an amount
    // on offer, so nothing changes.
    for (const Case& c :
         {Case{1, 2, 5, 3, 5}, Case{5, 4, 5, 9, 5}, Case{10, 3, 5, 8, 8}, Case{4, 2, 5, 2, 5}}) {
        SCOPED_TRACE(c.n);
        p->setblood(c.maxLives);
        p->setcurBlood(c.lives);
        p->dealSucessBlood(c.n);
        EXPECT_EQ(p->getcurBlood(), c.livesAfter);
        EXPECT_EQ(p->getblood(), c.maxAfter);
    }
    const int hammers = p->gethammer(), universal = p->getuniversialProp();
    p->dealPropSucess(0, 3);
    // Prop indexes 8 and -1 are out of range and must add nothing.
    p->dealPropSucess(8, 3);
    p->dealPropSucess(-1, 3);
    EXPECT_EQ(p->gethammer(), hammers + 3);
    const int bombs = p->getbombProp(), lines = p->gethorVerProp(), fives = p->getfive();
    p->dealNomony();
    EXPECT_EQ(p->getbombProp(), bombs + 2);
    EXPECT_EQ(p->gethorVerProp(), lines + 2);
    // The baseline was read before the out-of-range calls, so exactly 2 more also shows that those
    // calls did not land on this counter.
    EXPECT_EQ(p->getuniversialProp(), universal + 2);
    EXPECT_EQ(p->getfive(), fives);
    // No test line saves explicitly, so the counts that survive the reload were saved by the
    // credit calls themselves.
    p = reload();
    EXPECT_EQ(p->gethammer(), hammers + 3);
    EXPECT_EQ(p->getbombProp(), bombs + 2);
}

}  // namespace
