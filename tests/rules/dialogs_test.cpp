// The level dialogs played through their buttons, as a player taps them:
// what leaving, retrying and playing again cost, the out-of-moves countdown
// around the prop shop, five more moves bought, skipping for coins and the
// map's move-on flags.
#include <gtest/gtest.h>

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/ModalLayer.h"
#include "board/Tags.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"
#include "rules/DialogSupport.h"
#include "rules/GameOverLayer.h"
#include "rules/NoMovesLayer.h"
#include "rules/PauseLayer.h"
#include "rules/goals_support.h"
#include "rules/hud_levels.h"
#include "screens/ScreenName.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopCoinLayer.h"
#include "screens/ShopPropLayer.h"
#include "screens/giftLayer.h"

namespace {

OverallSituation* profile() {
    return OverallSituation::getInstance();
}

ModalLayer* topDialog(GameScene* g) {
    return ModalLayer::topmostOn(g, 10086);
}

// A tap on the topmost dialog's button, then its press animation and what
// it started (a slide, a new scene).
void pressButton(GameScene* g, int tag) {
    ModalLayer* d = topDialog(g);
    ASSERT_NE(d, nullptr) << "no dialog for button " << tag;
    Button* b = d->findButton(tag);
    ASSERT_NE(b, nullptr) << d->dialogName() << " has no button " << tag;
    tapNode(b);
    eng::Headless::stepSeconds(0.6f);
}

// A button that leaves for the map: the frame its press ends, before the
// map (which reads and clears the move-on flags) replaces the level.
void pressForTheMap(GameScene* g, int tag) {
    profile()->setGoNext(false);
    tapNode(topDialog(g)->findButton(tag));
    eng::Headless::stepUntil([] { return profile()->getGoNext(); }, 60);
}

// How the test reaches each dialog on a 5 x 5 level with one move.
enum class Reach { Pause, OutOfMoves, Failed, Won };

LevelHarness::Options dialogLevel(Reach r) {
    RulesLevel l;
    l.limit = 1;
    l.goalKind = "CleanFruit";
    // The one move clears three fruits of colour 0: enough to win, or not.
    l.goalElement = r == Reach::Won ? "<CleanFruit fruit0=\"3\"/>" : "<CleanFruit fruit0=\"50\"/>";
    return rulesOptions(r == Reach::Won ? "dialogs_win" : "dialogs_play", l, 11, kOneMoveLayout);
}

Button* pauseButton(GameScene* g) {
    for (eng::Node* n : g->topBar()->getChildren())
        if (auto* b = dynamic_cast<Button*>(n)) return b;
    return nullptr;
}

// Where the flight on a dialog's board (ModalLayer::kBoughtFlightTag) lands,
// stepped to its end; (-1, -1) when none flies there.
eng::Vec2 flightLanding(eng::Node* board) {
    eng::Vec2 last(-1, -1);
    eng::Headless::stepUntil(
        [&] {
            eng::Node* flyer = board->getChildByTag(ModalLayer::kBoughtFlightTag);
            if (flyer) last = flyer->getPosition();
            return last.x >= 0 && flyer == nullptr;
        },
        90);
    return last;
}

// Starts the level and opens the dialog; its class name at tag 10086.
std::string reach(LevelHarness& h, Reach r) {
    if (!h.start(dialogLevel(r))) return "start failed: " + h.error();
    GameScene* g = h.scene();
    if (r == Reach::Pause) {
        tapNode(pauseButton(g));
    } else {
        h.drag(0, 1, 1, 1);
        eng::Headless::stepUntil([g] { return !session(g).dialogName().empty(); }, 60 * 60);
        if (r == Reach::Failed) pressButton(g, NoMovesLayer::kClose);
    }
    eng::Headless::stepSeconds(0.6f);  // the dialog dropping in
    return session(g).dialogName();
}

}  // namespace

TEST(Dialogs, LeavingOrRetryingCostsALifePlayingAWonLevelAgainDoesNot) {
    eng::setLogQuiet(true);
    struct Case {
        Reach reach;
        const char* dialog;
        int button;
        int livesAfter;
        bool toMap;
    } cases[] = {
        {Reach::Pause, "PauseLayer", 2, 2, true},        // leave for the map
        {Reach::Pause, "PauseLayer", 3, 2, false},       // restart
        {Reach::Failed, "GameOverLayer", -3, 2, true},   // map
        {Reach::Failed, "GameOverLayer", -1, 2, false},  // retry
        {Reach::Won, "SucessLayer", -1, 3, false},       // play again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " button " + std::to_string(c.button));
        LevelHarness h;
        ASSERT_EQ(reach(h, c.reach), c.dialog);
        GameScene* before = h.scene();
        // The failure dialog says on the button that it spends a life; the
        // win dialog's "Play again" carries no such tag.
        if (c.reach != Reach::Pause) {
            Button* b = topDialog(before)->findButton(c.button);
            ASSERT_NE(b, nullptr);
            auto* badge = dynamic_cast<eng::Sprite*>(b->getChildByTag(ModalLayer::kCostBadgeTag));
            EXPECT_EQ(badge != nullptr, c.livesAfter == 2);
            if (badge) {
                EXPECT_EQ(badge->getSpriteFrame()->getName(), "lifeCost.png");
            }
        }
        profile()->setblood(5);
        profile()->setcurBlood(3);
        pressButton(before, c.button);
        EXPECT_EQ(profile()->getcurBlood(), c.livesAfter);
        if (c.toMap) {
            EXPECT_EQ(describeScreen().rfind("map", 0), 0u) << describeScreen();
            continue;
        }
        // A new session of the same level replaced this one.
        GameScene* after = h.scene();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(session(after).level(), 11);
        EXPECT_EQ(session(after).dialogName(), "");
    }
}

TEST(Dialogs, RetryWithoutLivesOffersTheLivesShop) {
    eng::setLogQuiet(true);
    struct Case {
        Reach reach;
        int button;
    } cases[] = {{Reach::Pause, 3}, {Reach::Failed, -1}};
    for (const Case& c : cases) {
        LevelHarness h;
        ASSERT_NE(reach(h, c.reach), "");
        GameScene* g = h.scene();
        profile()->setcurBlood(0);
        ModalLayer* dialog = topDialog(g);
        pressButton(g, c.button);
        auto* shop = dynamic_cast<ShopBloodLayer*>(topDialog(g));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTag(), 10087);
        EXPECT_EQ(shop->getLocalZOrder(), dialog->getLocalZOrder() + 1);
        EXPECT_EQ(h.scene(), g);
        EXPECT_EQ(profile()->getcurBlood(), 0);
        // The same button again (the shop is modal, so only its opener can
        // ask) closes it instead of opening a second one.
        Button* again = dialog->findButton(c.button);
        if (auto* pause = dynamic_cast<PauseLayer*>(dialog)) pause->menuSelectCallback(again);
        if (auto* fail = dynamic_cast<GameOverLayer*>(dialog)) fail->BtnSelectCallback(again);
        eng::Headless::stepSeconds(0.3f);
        EXPECT_EQ(topDialog(g), dialog);
    }
}

TEST(Dialogs, OutOfMovesCountdownWaitsWhileThePropShopIsOpen) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_EQ(reach(h, Reach::OutOfMoves), "NoMovesLayer");
    GameScene* g = h.scene();
    auto* offer = dynamic_cast<NoMovesLayer*>(topDialog(g));
    profile()->setfive(0);
    eng::Headless::stepSeconds(2.9f);  // 0.6 s already gone while it dropped in
    EXPECT_EQ(offer->getCountdown(), 7);

    pressButton(g, NoMovesLayer::kFiveMore);
    auto* shop = dynamic_cast<ShopPropLayer*>(topDialog(g));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPropType(), 4);
    EXPECT_EQ(shop->getTag(), 10087);
    EXPECT_FALSE(offer->isCounting());
    const int paused = offer->getCountdown();
    eng::Headless::stepSeconds(5);
    EXPECT_EQ(offer->getCountdown(), paused);

    pressButton(g, ShopPropLayer::kClose);  // posts "noMovesLayerClose"
    EXPECT_EQ(topDialog(g), offer);
    EXPECT_TRUE(offer->isCounting());
    EXPECT_EQ(offer->getCountdown(), paused);
    eng::Headless::stepSeconds(1.0f);
    EXPECT_EQ(offer->getCountdown(), paused - 1);

    // At 0 the failure dialog takes over the level's dialog place.
    eng::Headless::stepSeconds(float(paused) + 0.5f);
    EXPECT_EQ(session(g).dialogName(), "GameOverLayer");
    EXPECT_EQ(g->getChildByTag(10087), nullptr);
    EXPECT_EQ(session(g).over(), true);
}

TEST(Dialogs, FiveMoreMovesResumeTheSameLevel) {
    eng::setLogQuiet(true);
    struct Case {
        const char* name;
        int stock;
        int coins;
        int coinsAfter;
    } cases[] = {
        {"from the stock", 2, 50, 50}, {"bought in the shop", 0, 50, 30},  // one for 20 coins, used at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness h;
        ASSERT_EQ(reach(h, Reach::OutOfMoves), "NoMovesLayer");
        GameScene* g = h.scene();
        EXPECT_TRUE(session(g).over());
        // "More moves" says what it uses: the stock's count, or the shop's price.
        Button* five = topDialog(g)->findButton(NoMovesLayer::kFiveMore);
        ASSERT_NE(five, nullptr);
        if (profile()->getfive() > 0) {
            auto* count = dynamic_cast<Language*>(five->getChildByTag(tags::kStockLabel));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getLastNum(), profile()->getfive());
        } else {
            auto* price = dynamic_cast<eng::Sprite*>(five->getChildByTag(ModalLayer::kCostBadgeTag));
            ASSERT_NE(price, nullptr);
            EXPECT_EQ(price->getSpriteFrame()->getName(), "fiveCost.png");
        }
        profile()->setfive(c.stock);
        profile()->setcoin(c.coins);
        pressButton(g, NoMovesLayer::kFiveMore);
        if (c.stock == 0) pressButton(g, ShopPropLayer::kBuy);
        ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
        EXPECT_EQ(h.scene(), g);
        EXPECT_TRUE(h.isIdle());
        EXPECT_FALSE(session(g).over());
        EXPECT_EQ(session(g).left(), 5);
        EXPECT_EQ(session(g).dialogName(), "");
        EXPECT_EQ(g->getChildByTag(10087), nullptr);
        EXPECT_EQ(profile()->getfive(), c.stock == 0 ? 0 : c.stock - 1);
        EXPECT_EQ(profile()->getcoin(), c.coinsAfter);
        EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
        // The level plays on: a move is taken and counted.
        EXPECT_FALSE(session(g).resultShown());
    }
}

TEST(Dialogs, SkipForCoins) {
    eng::setLogQuiet(true);
    {
        SCOPED_TRACE("39 coins pay the skip");
        LevelHarness h;
        ASSERT_EQ(reach(h, Reach::Failed), "GameOverLayer");
        GameScene* g = h.scene();
        profile()->setcoin(39);
        pressForTheMap(g, GameOverLayer::kSkip);
        EXPECT_EQ(profile()->getcoin(), 0);
        EXPECT_STREQ(profile()->getLevelRecord(12)->Attribute("isUnlock"), "true");
        EXPECT_TRUE(profile()->getGoNext());
        EXPECT_EQ(profile()->getNextLevel(), 12);
        EXPECT_TRUE(profile()->getIsGoSef());
        EXPECT_TRUE(profile()->getBoardGo());  // the installed map page was 1
        EXPECT_STREQ(profile()->getXML()->FirstChildElement("CURRENTFORPAGE")->GetText(), "11");
        eng::Headless::stepSeconds(0.5f);
        EXPECT_EQ(describeScreen().rfind("map", 0), 0u) << describeScreen();
    }
    {
        SCOPED_TRACE("38 coins offer the gift pack");
        LevelHarness h;
        ASSERT_EQ(reach(h, Reach::Failed), "GameOverLayer");
        GameScene* g = h.scene();
        profile()->setcoin(38);
        pressButton(g, GameOverLayer::kSkip);
        EXPECT_EQ(profile()->getcoin(), 38);
        EXPECT_EQ(h.scene(), g);
        auto* gift = dynamic_cast<giftLayer*>(topDialog(g));
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getKind(), 0);
        EXPECT_TRUE(gift->getTout());
        EXPECT_EQ(gift->getTag(), 10087);
        const int giftZ = gift->getLocalZOrder();
        // Closing the offer made for lack of coins opens the coin shop.
        pressButton(g, giftLayer::kClose);
        auto* shop = dynamic_cast<ShopCoinLayer*>(topDialog(g));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTag(), 10087);
        EXPECT_EQ(shop->getLocalZOrder(), giftZ);
        EXPECT_STREQ(profile()->getLevelRecord(12)->Attribute("isUnlock"), "false");
    }
}

TEST(Dialogs, NextAfterAWinPreparesTheMapToMoveOn) {
    eng::setLogQuiet(true);
    struct Case {
        const char* page;
        bool boardGo;
        const char* pageAfter;
    } cases[] = {{"1", true, "11"}, {"30", false, "30"}};
    for (const Case& c : cases) {
        LevelHarness h;
        ASSERT_EQ(reach(h, Reach::Won), "SucessLayer");
        TiXmlElement* page = profile()->getXML()->FirstChildElement("CURRENTFORPAGE");
        page->Clear();
        page->LinkEndChild(new TiXmlText(c.page));
        profile()->setcurBlood(3);
        GameScene* g = h.scene();
        pressForTheMap(g, -2);
        EXPECT_EQ(profile()->getBoardGo(), c.boardGo);
        EXPECT_STREQ(page->GetText(), c.pageAfter);
        EXPECT_TRUE(profile()->getGoNext());
        EXPECT_EQ(profile()->getNextLevel(), 12);
        EXPECT_TRUE(profile()->getIsGoSef());
        EXPECT_EQ(profile()->getcurBlood(), 3);
        eng::Headless::stepSeconds(0.5f);
        EXPECT_EQ(describeScreen().rfind("map", 0), 0u) << describeScreen();
    }
}

TEST(Dialogs, CoinsCreditedOverTheFailureDialogFlyOntoItsCoin) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_EQ(reach(h, Reach::Failed), "GameOverLayer");
    auto* fail = dynamic_cast<GameOverLayer*>(topDialog(h.scene()));
    ASSERT_NE(fail, nullptr);
    const int before = profile()->getcoin();
    profile()->notePurchaseRequest(productCode(0));  // the gift pack asked the store
    profile()->dealSucessCoinPurchase(productCode(0));
    EXPECT_NE(fail->getBoard()->getChildByTag(ModalLayer::kBoughtFlightTag), nullptr);
    eng::Headless::stepSeconds(0.6f);
    EXPECT_EQ(fail->getBoard()->getChildByTag(ModalLayer::kBoughtFlightTag), nullptr);
    auto* count = dynamic_cast<Language*>(fail->getBoard()->getChildByTag(ModalLayer::kCoinCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getLastNum(), before + 30);

    // With the lives shop open above, its coin count is the one in view: one
    // sign, there; the failure dialog's count still follows.
    profile()->setcurBlood(0);
    pressButton(h.scene(), GameOverLayer::kRetry);
    auto* shop = dynamic_cast<ShopBloodLayer*>(topDialog(h.scene()));
    ASSERT_NE(shop, nullptr);
    profile()->notePurchaseRequest(productCode(1));
    profile()->dealSucessCoinPurchase(productCode(1));
    EXPECT_NE(shop->getBoard()->getChildByTag(ModalLayer::kBoughtFlightTag), nullptr);
    EXPECT_EQ(fail->getBoard()->getChildByTag(ModalLayer::kBoughtFlightTag), nullptr);
    EXPECT_EQ(count->getLastNum(), before + 100);
}

// The five-more shop over the out-of-moves offer shows no coins, nor does
// the level: coins credited there fly onto its Buy.
TEST(Dialogs, CoinsCreditedOverTheFiveMoreShopFlyOntoItsBuy) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_EQ(reach(h, Reach::OutOfMoves), "NoMovesLayer");
    GameScene* g = h.scene();
    profile()->setfive(0);
    pressButton(g, NoMovesLayer::kFiveMore);
    auto* shop = dynamic_cast<ShopPropLayer*>(topDialog(g));
    ASSERT_NE(shop, nullptr);
    profile()->notePurchaseRequest(productCode(5));  // its gift pack asked the store
    profile()->dealSucessCoinPurchase(productCode(5));
    const eng::Vec2 landed = flightLanding(shop->getBoard());
    EXPECT_LT(landed.distance(shop->findButton(ShopPropLayer::kBuy)->getPosition()), 12.0f);
}

// A life bought in the lives shop that retry opened, over the pause or the
// failure dialog: it flies onto that retry, which then starts the level.
TEST(Dialogs, ALifeBoughtOverAPauseOrFailureFliesOntoItsRetry) {
    eng::setLogQuiet(true);
    struct Case {
        Reach reach;
        int retry;
    } cases[] = {{Reach::Pause, PauseLayer::kRetry}, {Reach::Failed, GameOverLayer::kRetry}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retry);
        LevelHarness h;
        ASSERT_NE(reach(h, c.reach), "");
        GameScene* g = h.scene();
        profile()->setcurBlood(0);
        profile()->setcoin(100);
        ModalLayer* dialog = topDialog(g);
        pressButton(g, c.retry);
        ASSERT_NE(dynamic_cast<ShopBloodLayer*>(topDialog(g)), nullptr);
        tapNode(topDialog(g)->findButton(ShopBloodLayer::kOne));
        const eng::Vec2 landed = flightLanding(dialog->getBoard());
        EXPECT_EQ(profile()->getcurBlood(), 1);
        EXPECT_EQ(profile()->getcoin(), 90);
        EXPECT_LT(landed.distance(dialog->findButton(c.retry)->getPosition()), 12.0f);
        EXPECT_EQ(topDialog(g), dialog);  // the shop closed
        pressButton(g, c.retry);
        EXPECT_NE(h.scene(), g);
        EXPECT_EQ(profile()->getcurBlood(), 0);
    }
}

// The back key in a level, through the level's real key listeners: it closes
// the pause dialog and a shop opened over a dialog, one per press; the result
// dialogs wait for a button.
TEST(Dialogs, TheBackKeyClosesThePauseAndShopsButNotAResult) {
    eng::setLogQuiet(true);
    struct Case {
        Reach reach;
        int opener;  // the button that opens a shop over the dialog, 0 for none
        const char* afterFirst;
        const char* afterSecond;
    } cases[] = {
        {Reach::Pause, 0, "", "PauseLayer"},  // and a press on the bare level opens it again
        {Reach::Pause, PauseLayer::kRetry, "PauseLayer", ""},
        {Reach::OutOfMoves, NoMovesLayer::kFiveMore, "NoMovesLayer", "NoMovesLayer"},
        {Reach::Failed, 0, "GameOverLayer", "GameOverLayer"},
        // The coin gift pack, which gives way to the coin shop as its close button does.
        {Reach::Failed, -2, "ShopCoinLayer", "GameOverLayer"},
        {Reach::Won, 0, "SucessLayer", "SucessLayer"},
    };
    for (const Case& c : cases) {
        LevelHarness h;
        const std::string dialog = reach(h, c.reach);
        SCOPED_TRACE(dialog + " opener " + std::to_string(c.opener));
        ASSERT_NE(dialog, "");
        GameScene* g = h.scene();
        profile()->setcurBlood(0);
        profile()->setfive(0);
        profile()->setcoin(0);
        if (c.opener != 0) {
            pressButton(g, c.opener);
            ASSERT_EQ(topDialog(g)->getTag(), 10087);
        }
        eng::Headless::keyBack();
        eng::Headless::stepSeconds(0.5f);
        ModalLayer* top = topDialog(g);
        EXPECT_EQ(top ? top->dialogName() : "", std::string(c.afterFirst));
        eng::Headless::keyBack();
        eng::Headless::stepSeconds(0.5f);
        top = topDialog(g);
        EXPECT_EQ(top ? top->dialogName() : "", std::string(c.afterSecond));
        EXPECT_EQ(h.scene(), g);
    }
}
