// Coin packs through the host, and the credits paid with coins.
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "bridge/HostAnswers.h"
#include "platform/Host.h"
#include "platform/Notification.h"
#include "profile/Notifications.h"
#include "profile/Purchases.h"

namespace {

struct StoreHost : eng::HostBridge {
    std::vector<std::string> codes;
    bool hasPurchase = true;
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override {
        if (classPath != "com/tarnvel/plumtwist/AppActivity") return false;
        if (method == "Purchase" && signature == "(Ljava/lang/String;)V" && hasPurchase) {
            codes.push_back(arg);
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
        host = h.get();
        eng::setHostBridge(std::move(h));
        eng::NotificationCenter::getInstance()->addObserver(
            &observer, [this](eng::Ref*) { ++coinUpdates; }, "coinUpdate");
    }
    void TearDown() override {
        eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
        eng::setHostBridge(nullptr);
        ProfileDirTest::TearDown();
    }
    // The coins the saved file holds.
    int savedCoins() {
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
    for (int i = 0; i < 3; ++i) GetPayout(productCode(0));  // the host answers once too often
    EXPECT_EQ(p->getcoin(), coins + 60);
    EXPECT_EQ(coinUpdates, 2);
    GetPayout(productCode(1));  // never asked for
    EXPECT_EQ(p->getcoin(), coins + 60);
}

TEST_F(PurchasesTest, AnUnknownProductCodeCreditsNothing) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    purchaseFunc("Purchase", "999");
    GetPayout("999");
    EXPECT_EQ(p->getcoin(), coins);
    EXPECT_EQ(coinUpdates, 1) << "still notified and saved";
    EXPECT_EQ(savedCoins(), coins);
    dealCoinPurchase(6);
    dealCoinPurchase(-1);
    EXPECT_EQ(host->codes.size(), 1u);
}

TEST_F(PurchasesTest, AMissingStoreMethodDropsTheRequest) {
    host->hasPurchase = false;
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(2);
    GetPayout(productCode(2));
    EXPECT_EQ(p->getcoin(), coins);
    EXPECT_EQ(coinUpdates, 0);
}

TEST_F(PurchasesTest, TheNewPlayerPackHidesItsOfferForGood) {
    OverallSituation* p = OverallSituation::getInstance();
    const int coins = p->getcoin();
    dealCoinPurchase(4);
    GetPayout(productCode(4));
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
    p->dealPropSucess(8, 3);
    p->dealPropSucess(-1, 3);
    EXPECT_EQ(p->gethammer(), hammers + 3);
    const int bombs = p->getbombProp(), lines = p->gethorVerProp(), fives = p->getfive();
    p->dealNomony();
    EXPECT_EQ(p->getbombProp(), bombs + 2);
    EXPECT_EQ(p->gethorVerProp(), lines + 2);
    EXPECT_EQ(p->getuniversialProp(), universal + 2);
    EXPECT_EQ(p->getfive(), fives);
    p = reload();
    EXPECT_EQ(p->gethammer(), hammers + 3);
    EXPECT_EQ(p->getbombProp(), bombs + 2);
}

}  // namespace
