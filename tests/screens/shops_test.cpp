// The shops, the backpack and the gift offers through their buttons, on a
// level screen: prices and quantities, the lives shop's refusals, the way
// from too few coins to the coin shop, and the free gift.
#include <gtest/gtest.h>

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/ModalLayer.h"
#include "platform/Headless.h"
#include "platform/Notification.h"
#include "profile/OverallSituation.h"
#include "rules/goals_support.h"
#include "rules/hud_levels.h"
#include "screens/BackPackLayer.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopCoinLayer.h"
#include "screens/ShopPropLayer.h"
#include "screens/giftLayer.h"

namespace {

OverallSituation* profile() {
    return OverallSituation::getInstance();
}

// A plain level to open the dialogs on.
bool startLevel(LevelHarness& h) {
    RulesLevel l;
    return h.start(rulesOptions("shops", l, 11, kOneMoveLayout));
}

template <class T>
T* open(GameScene* g, T* dialog) {
    g->addChild(dialog, 5, 10086);
    eng::Headless::stepSeconds(0.4f);  // dropping in
    return dialog;
}

ModalLayer* topDialog(GameScene* g) {
    return ModalLayer::topmostOn(g, 10086);
}

void pressButton(GameScene* g, int tag) {
    ModalLayer* d = topDialog(g);
    ASSERT_NE(d, nullptr);
    Button* b = d->findButton(tag);
    ASSERT_NE(b, nullptr) << d->dialogName() << " has no button " << tag;
    tapNode(b);
    eng::Headless::stepSeconds(0.6f);
}

int shown(ModalLayer* d, int tag) {
    auto* l = dynamic_cast<Language*>(d->getBoard()->getChildByTag(tag));
    return l ? l->getLastNum() : -1;
}

}  // namespace

TEST(PropShop, QuantityTimesPriceAndTooFewCoins) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(startLevel(h)) << h.error();
    GameScene* g = h.scene();
    profile()->sethammer(0);
    profile()->setcoin(50);
    auto* shop = open(g, ShopPropLayer::createLayer(0));
    EXPECT_TRUE(eng::NotificationCenter::getInstance()->hasObserver(shop, "coinUpdate"));
    EXPECT_EQ(frameOf(shop->findButton(ShopPropLayer::kMinus)), "shop_fover.png");
    pressButton(g, ShopPropLayer::kPlus);
    pressButton(g, ShopPropLayer::kPlus);
    EXPECT_EQ(frameOf(shop->findButton(ShopPropLayer::kMinus)), "shop_f.png");
    pressButton(g, ShopPropLayer::kPlus);
    pressButton(g, ShopPropLayer::kMinus);
    EXPECT_EQ(shop->getQuantity(), 3);
    EXPECT_EQ(shown(shop, ShopPropLayer::kQuantityTag), 3);
    EXPECT_EQ(shown(shop, ShopPropLayer::kTotalTag), 45);
    tapNode(shop->findButton(ShopPropLayer::kBuy));
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(profile()->getcoin(), 5);
    EXPECT_EQ(profile()->gethammer(), 3);
    // "coinSucess" reached the level: the bought props fly into its backpack.
    EXPECT_NE(g->getChildByTag(-126), nullptr);
    eng::Headless::stepSeconds(1.2f);
    EXPECT_EQ(topDialog(g), nullptr);

    // Too few coins: first a notice that says so, then the gift pack offer
    // above the shop, nothing bought; closing it opens the coin shop in its
    // place.
    shop = open(g, ShopPropLayer::createLayer(7));
    pressButton(g, ShopPropLayer::kBuy);
    ASSERT_TRUE(shop->isNoticeShowing());
    EXPECT_EQ(topDialog(g), shop);
    pressButton(g, ShopPropLayer::kBuy);  // a second press while it shows opens nothing more
    eng::Headless::stepSeconds(0.6f);
    EXPECT_FALSE(shop->isNoticeShowing());
    auto* gift = dynamic_cast<giftLayer*>(topDialog(g));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getKind(), 0);
    EXPECT_TRUE(gift->getTout());
    EXPECT_EQ(gift->getTag(), 10087);
    EXPECT_EQ(profile()->getcoin(), 5);
    pressButton(g, giftLayer::kClose);
    auto* coins = dynamic_cast<ShopCoinLayer*>(topDialog(g));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getTag(), 10087);
}

TEST(LivesShop, RefusesWhatWouldPassTheMaximum) {
    eng::setLogQuiet(true);
    struct Case {
        const char* name;
        int lives, maxLives, coins, button;
        int livesAfter, maxAfter, coinsAfter;
        bool notice, gift;
    } cases[] = {
        {"5 lives with 4 of 5", 4, 5, 100, ShopBloodLayer::kFive, 4, 5, 100, true, false},
        {"1 life with 4 of 5", 4, 5, 100, ShopBloodLayer::kOne, 5, 5, 90, false, false},
        {"3 lives with 2 of 5", 2, 5, 100, ShopBloodLayer::kThree, 5, 5, 73, false, false},
        {"8-lives pack with full lives", 5, 5, 300, ShopBloodLayer::kEight, 8, 8, 30, false, false},
        {"8-lives pack once the maximum is 8", 3, 8, 300, ShopBloodLayer::kEight, 3, 8, 300, true, false},
        {"too few coins", 1, 5, 9, ShopBloodLayer::kOne, 1, 5, 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness h;
        ASSERT_TRUE(startLevel(h)) << h.error();
        GameScene* g = h.scene();
        profile()->setcurBlood(c.lives);
        profile()->setblood(c.maxLives);
        profile()->setcoin(c.coins);
        auto* shop = open(g, ShopBloodLayer::createLayer());
        Button* b = shop->findButton(c.button);
        ASSERT_NE(b, nullptr);
        tapNode(b);
        eng::Headless::stepSeconds(0.3f);
        // Too few coins is said by a notice too, before the offer opens.
        EXPECT_EQ(shop->isNoticeShowing(), c.notice || c.gift);
        if (c.gift) {
            EXPECT_EQ(dynamic_cast<giftLayer*>(topDialog(g)), nullptr);
        }
        if (c.notice) {
            // While the notice shows, another buy does nothing.
            profile()->setcurBlood(0);
            shop->buy(10, 1);
            EXPECT_EQ(profile()->getcurBlood(), 0);
            profile()->setcurBlood(c.lives);
            eng::Headless::stepSeconds(1.0f);
            EXPECT_FALSE(shop->isNoticeShowing());
        }
        eng::Headless::stepSeconds(c.gift ? 1.0f : 0.4f);
        EXPECT_EQ(profile()->getcurBlood(), c.livesAfter);
        EXPECT_EQ(profile()->getblood(), c.maxAfter);
        EXPECT_EQ(profile()->getcoin(), c.coinsAfter);
        EXPECT_EQ(dynamic_cast<giftLayer*>(topDialog(g)) != nullptr, c.gift);
        const bool bought = c.livesAfter != c.lives || c.maxAfter != c.maxLives;
        EXPECT_EQ(g->getChildByTag(10086) == nullptr, bought);  // a purchase closes the shop
    }
}

TEST(GiftLayer, FreeGiftAndCreditedPacksClose) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(startLevel(h)) << h.error();
    GameScene* g = h.scene();
    profile()->setbombProp(1);
    profile()->sethorVerProp(0);
    profile()->setuniversialProp(3);
    const int coins = profile()->getcoin();
    open(g, giftLayer::createLayer(giftLayer::kFreeGift));
    pressButton(g, giftLayer::kTake);
    EXPECT_EQ(profile()->getbombProp(), 3);
    EXPECT_EQ(profile()->gethorVerProp(), 2);
    EXPECT_EQ(profile()->getuniversialProp(), 5);
    EXPECT_EQ(profile()->getcoin(), coins);
    EXPECT_EQ(topDialog(g), nullptr);

    // A pack offer stays open while the host is asked, closes itself once a
    // coin pack is credited, and then opens no coin shop.
    auto* gift = open(g, giftLayer::createLayer(giftLayer::kGiftPack));
    gift->setTout(true);
    pressButton(g, giftLayer::kTake);
    EXPECT_EQ(topDialog(g), gift);
    EXPECT_FALSE(gift->getTout());
    eng::NotificationCenter::getInstance()->postNotification("coinUpdate");
    eng::Headless::stepSeconds(0.4f);
    EXPECT_EQ(topDialog(g), nullptr);

    // Unknown kinds are refused.
    EXPECT_EQ(giftLayer::createLayer(3), nullptr);
    EXPECT_EQ(ShopPropLayer::createLayer(8), nullptr);
}

TEST(BackPack, ButtonsOpenTheirShopsAndShowWhatWasBought) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(startLevel(h)) << h.error();
    GameScene* g = h.scene();
    const int expected[9] = {-1, 3, 0, 1, 2, 4, 6, 5, 7};
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(BackPackLayer::propTypeOf(tag), expected[tag]);
    profile()->setvertical(1);
    profile()->setcoin(100);
    auto* pack = open(g, BackPackLayer::createLayer());
    auto countOf = [pack](int tag) {
        auto* l = dynamic_cast<Language*>(pack->findButton(tag)->getChildByTag(BackPackLayer::kCountTag));
        return l ? l->getLastNum() : -1;
    };
    EXPECT_EQ(countOf(4), 1);
    pressButton(g, 4);  // the column bin
    auto* shop = dynamic_cast<ShopPropLayer*>(topDialog(g));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPropType(), 2);
    EXPECT_EQ(shop->getTag(), 10087);
    pressButton(g, ShopPropLayer::kPlus);
    pressButton(g, ShopPropLayer::kBuy);
    EXPECT_EQ(profile()->getvertical(), 3);
    EXPECT_EQ(profile()->getcoin(), 60);
    EXPECT_EQ(topDialog(g), pack);
    eng::Headless::stepSeconds(0.6f);  // the item flies into the backpack
    EXPECT_EQ(countOf(4), 3);
    // A credited coin purchase redraws the stocks (changed here elsewhere).
    profile()->sethammer(7);
    eng::NotificationCenter::getInstance()->postNotification("coinUpdate");
    EXPECT_EQ(countOf(2), 7);
    pressButton(g, BackPackLayer::kClose);
    EXPECT_EQ(topDialog(g), nullptr);
}
