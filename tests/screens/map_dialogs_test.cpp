// The map's ways into the shops, the backpack and the gift offers, the entry
// dialog's prop shop, and the one-time offers of the end-of-level flow.
#include "ScreensFixture.h"
#include "board/Language.h"
#include "board/ModalLayer.h"
#include "profile/Notifications.h"
#include "profile/Purchases.h"
#include "screens/BackPackLayer.h"
#include "screens/CenterGame.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopCoinLayer.h"
#include "screens/ShopPropLayer.h"
#include "screens/giftLayer.h"

using namespace screenstest;

namespace {

Button* mapButton(HomeSelect* map, int batchTag, int tag) {
    return dynamic_cast<Button*>(map->getChildByTag(batchTag)->getChildByTag(tag));
}

template <class T>
bool openOnMap(HomeSelect* map) {
    T* d = screens::dialogOn<T>(map);
    return d && !d->isClosing() && d->getLocalZOrder() == screens::kMapDialogZ;
}

}  // namespace

TEST_F(ScreensTest, EachMapButtonTogglesItsDialog) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    const struct {
        int batch, tag;
        bool (*open)(HomeSelect*);
        const char* what;
    } cases[] = {
        {HomeSelect::kSideBatchTag, -2, openOnMap<BackPackLayer>, "backpack"},
        {HomeSelect::kSideBatchTag, -4, openOnMap<giftLayer>, "gift pack"},
        {HomeSelect::kSideBatchTag, -5, openOnMap<giftLayer>, "new-player pack"},
        {HomeSelect::kControlBatchTag, -6, openOnMap<ShopCoinLayer>, "coin shop"},
        {HomeSelect::kControlBatchTag, -7, openOnMap<ShopBloodLayer>, "lives shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tapOn(mapButton(map, c.batch, c.tag));
        EXPECT_TRUE(c.open(map));
        // The dialog is modal: its toggle is the same button's handler.
        map->BtnSelectCallback(mapButton(map, c.batch, c.tag));
        EXPECT_FALSE(c.open(map));
        eng::Headless::stepSeconds(0.5f);
        EXPECT_EQ(map->getChildByTag(screens::kDialogTag), nullptr);
    }
    giftLayer* pack = nullptr;
    tapOn(mapButton(map, HomeSelect::kSideBatchTag, -5));
    pack = screens::dialogOn<giftLayer>(map);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getKind(), giftLayer::kNewPlayerPack);
}

TEST_F(ScreensTest, WithNoLivesALevelTapTogglesTheLivesShop) {
    reachMap();
    // Every life spent in levels, then back on the map: its countdown runs.
    OverallSituation* p = OverallSituation::getInstance();
    while (p->getcurBlood() > 0) p->spendLife();
    HomeSelect* map = reopenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getCountdownLabel(), nullptr);
    map->menuSelectCallback(map->getLevelButton(1));
    EXPECT_TRUE(openOnMap<ShopBloodLayer>(map));
    EXPECT_EQ(screens::dialogOn<CenterGame>(map), nullptr);
    // Over the shop, when the next life comes: the map's own countdown.
    eng::Node* notice = map->getChildByTag(HomeSelect::kNextLifeNoticeTag);
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->getChildren().size(), 1u);
    auto* time = dynamic_cast<Language*>(notice->getChildren().front());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getText(), map->getCountdownLabel()->getText());
    EXPECT_EQ(time->getText().size(), 5u);
    eng::Headless::stepSeconds(3.0f);
    EXPECT_EQ(map->getChildByTag(HomeSelect::kNextLifeNoticeTag), nullptr);
    map->menuSelectCallback(map->getLevelButton(1));
    EXPECT_FALSE(openOnMap<ShopBloodLayer>(map));
}

TEST_F(ScreensTest, AnEmptyPropOpensItsShopAboveAndABuyMakesItSelectable) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    OverallSituation* p = OverallSituation::getInstance();
    p->sethorVerProp(0);
    p->setcoin(100);
    HomeSelect* map = screen<HomeSelect>();
    map->menuSelectCallback(map->getLevelButton(6));
    eng::Headless::stepSeconds(0.5f);
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    tapOn(entry->getPropButton(2));
    EXPECT_FALSE(entry->isSelected(2));
    auto* shop = screens::dialogOn<ShopPropLayer>(map, screens::kDialogTag + 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), screens::kMapDialogZ + 1);
    eng::Headless::stepSeconds(0.5f);
    tapOn(shop->findButton(ShopPropLayer::kBuy), 1.2f);
    EXPECT_EQ(p->gethorVerProp(), 1);
    EXPECT_EQ(entry->getStock(2), 1);
    tapOn(entry->getPropButton(2));
    EXPECT_TRUE(entry->isSelected(2));
    EXPECT_EQ(p->gethorVerProp(), 0);
}

TEST_F(ScreensTest, TheFreeGiftIsOfferedOnceBeforeLevelSixAndClosingItGoesOn) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    setProfileText("CURRENTFORPAGE", "5");
    wonLevelFive();
    HomeSelect* map = reopenMap();
    giftLayer* gift = screens::dialogOn<giftLayer>(map);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getKind(), giftLayer::kFreeGift);
    EXPECT_EQ(profileText("HAVEOUT"), "true");
    eng::Headless::stepSeconds(0.5f);
    tapOn(gift->findButton(giftLayer::kClose), 0.5f);
    // The flow goes on: the marker walks to level 6 and its dialog opens.
    eng::Headless::stepSeconds(2.2f);
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLevel(), 6);

    // The next time straight to the entry dialog.
    setProfileText("CURRENTFORPAGE", "5");
    wonLevelFive();
    map = reopenMap();
    EXPECT_EQ(screens::dialogOn<giftLayer>(map), nullptr);
    eng::Headless::stepSeconds(2.2f);
    ASSERT_NE(screens::dialogOn<CenterGame>(map), nullptr);
}

TEST_F(ScreensTest, BoughtLivesAndCreditedCoinsFlyIntoTheirBubbles) {
    reachMap();
    OverallSituation* p = OverallSituation::getInstance();
    p->spendLife();
    HomeSelect* map = screen<HomeSelect>();
    eng::Node* controls = map->getChildByTag(HomeSelect::kControlBatchTag);
    struct Case {
        const char* name;
        int bubbleTag;
        std::function<void()> buy;
    } cases[] = {
        {"a life from the lives shop", -7,
         [&] {
             tapOn(controls->getChildByTag(-7));
             auto* shop = screens::dialogOn<ShopBloodLayer>(map);
             ASSERT_NE(shop, nullptr);
             tapOn(shop->findButton(ShopBloodLayer::kOne));
         }},
        {"a coin pack the store credited", -6,
         [&] {
             p->notePurchaseRequest(productCode(0));  // the coin shop asked the store
             p->dealSucessCoinPurchase(productCode(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.buy();
        eng::Node* flyer = map->getChildByTag(HomeSelect::kBoughtFlightTag);
        ASSERT_NE(flyer, nullptr);
        EXPECT_GT(flyer->getLocalZOrder(), screens::kMapDialogZ);  // above the shop it was bought in
        eng::Headless::stepSeconds(0.6f);
        EXPECT_EQ(map->getChildByTag(HomeSelect::kBoughtFlightTag), nullptr);
    }
    // Nothing flies for a prop bought elsewhere.
    eng::NotificationCenter::getInstance()->postNotification(message_pur);
    EXPECT_EQ(map->getChildByTag(HomeSelect::kBoughtFlightTag), nullptr);

    // With the coin shop open, its own count is the one in view: the coins
    // fly there, and not also to the bubble under the shop's dimming.
    tapOn(controls->getChildByTag(-6));
    auto* coinShop = screens::dialogOn<ShopCoinLayer>(map);
    ASSERT_NE(coinShop, nullptr);
    p->notePurchaseRequest(productCode(3));
    p->dealSucessCoinPurchase(productCode(3));
    EXPECT_EQ(map->getChildByTag(HomeSelect::kBoughtFlightTag), nullptr);
    EXPECT_NE(coinShop->getBoard()->getChildByTag(ModalLayer::kBoughtFlightTag), nullptr);
    auto* count = dynamic_cast<Language*>(coinShop->getBoard()->getChildByTag(ModalLayer::kCoinCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getLastNum(), p->getcoin());
}

TEST_F(ScreensTest, TheFreeGiftsPropsFlyIntoTheBackpack) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    OverallSituation* p = OverallSituation::getInstance();
    setProfileText("CURRENTFORPAGE", "5");
    wonLevelFive();
    HomeSelect* map = reopenMap();
    giftLayer* gift = screens::dialogOn<giftLayer>(map);
    ASSERT_NE(gift, nullptr);
    eng::Headless::stepSeconds(0.5f);
    const int bombs = p->getbombProp();
    eng::Headless::tap(middleOf(gift->findButton(giftLayer::kTake)));
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return p->getbombProp() == bombs + 2; }, 30));
    // One after another: three flights, only the first set off yet.
    int flying = 0, shown = 0;
    for (eng::Node* n : map->getChildren())
        if (n->getTag() == HomeSelect::kBoughtFlightTag) {
            ++flying;
            shown += n->isVisible();
        }
    EXPECT_EQ(flying, 3);
    EXPECT_EQ(shown, 1);
    eng::Headless::stepSeconds(1.2f);
    EXPECT_EQ(map->getChildByTag(HomeSelect::kBoughtFlightTag), nullptr);
}

// The notice over the lives shop follows the map's countdown; when the life
// comes while it shows it says so, the shop goes, and the next tap plays.
TEST_F(ScreensTest, TheNextLifeNoticeCountsDownToTheLife) {
    reachMap();
    OverallSituation* p = OverallSituation::getInstance();
    p->setcurBlood(0);
    p->setTime("20260101120000");
    p->setLivesBase("20260101113001");  // a second before the next life
    HomeSelect* map = reopenMap();
    ASSERT_NE(map, nullptr);
    Language* countdown = map->getCountdownLabel();
    ASSERT_NE(countdown, nullptr);
    map->menuSelectCallback(map->getLevelButton(1));
    eng::Node* notice = map->getChildByTag(HomeSelect::kNextLifeNoticeTag);
    ASSERT_NE(notice, nullptr);
    auto timeOn = [](eng::Node* n) {
        for (eng::Node* c : n->getChildren())
            if (auto* l = dynamic_cast<Language*>(c)) return l->getText();
        return std::string();
    };
    EXPECT_EQ(timeOn(notice), "00:01");
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return countdown->getText() == "00:00"; }, 70));
    EXPECT_EQ(timeOn(notice), "00:00");
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return p->getcurBlood() == 1; }, 70));
    notice = map->getChildByTag(HomeSelect::kNextLifeNoticeTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(timeOn(notice), "");  // now the one that says the life is here
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(screens::dialogOn<ShopBloodLayer>(map), nullptr);
    tapOn(map->getLevelButton(1));
    EXPECT_NE(screens::dialogOn<CenterGame>(map), nullptr);
}

// Lives bought while the notice shows take it away: "no lives left" is over.
TEST_F(ScreensTest, ALifeBoughtUnderTheNextLifeNoticeTakesItAway) {
    reachMap();
    OverallSituation* p = OverallSituation::getInstance();
    while (p->getcurBlood() > 0) p->spendLife();
    p->setcoin(50);
    HomeSelect* map = reopenMap();
    map->menuSelectCallback(map->getLevelButton(1));
    ASSERT_NE(map->getChildByTag(HomeSelect::kNextLifeNoticeTag), nullptr);
    auto* shop = screens::dialogOn<ShopBloodLayer>(map);
    ASSERT_NE(shop, nullptr);
    eng::Headless::stepSeconds(0.5f);
    tapOn(shop->findButton(ShopBloodLayer::kOne));
    EXPECT_EQ(p->getcurBlood(), 1);
    EXPECT_EQ(map->getChildByTag(HomeSelect::kNextLifeNoticeTag), nullptr);
    EXPECT_NE(map->getChildByTag(HomeSelect::kBoughtFlightTag), nullptr);
}
