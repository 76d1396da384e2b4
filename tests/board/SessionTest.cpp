// The level session: start of play, moves through touches, the busy check,
// the reshuffle cycle and teardown.
#include <gtest/gtest.h>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "support/LevelHarness.h"

namespace {

LevelHarness::Options onPlain5x5(const char* layout, int seed = 1) {
    LevelHarness::Options o;
    o.level = 11;
    o.levelFile = fixturePath("levels/plain5x5.xml");
    o.layout = layout;
    o.clockStart = seed;
    return o;
}

TEST(Session, StartsPlayWhenTheBannerHasGone) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(1)) << h.error();
    GameScene* g = h.scene();
    EXPECT_TRUE(session(g).started());
    EXPECT_FALSE(session(g).touchLocked());
    EXPECT_FALSE(session(g).busy());
    EXPECT_TRUE(g->isScheduled(&GameScene::updateFormove));
    EXPECT_EQ(g->getChildByTag(-112), nullptr);  // the start banner is gone
    EXPECT_EQ(g->pieceArray->count(), std::size_t(7 * 7));
}

// Row 0 becomes 0 0 0 when (0, 1) and (1, 1) swap; a swap of two fruits that
// matches nothing is swapped back.
TEST(Session, MovesThroughTouches) {
    eng::setLogQuiet(true);
    const char* layout =
        "0 1 0 2 3\n"
        "4 0 2 3 4\n"
        "1 2 3 4 1\n"
        "2 3 4 1 2\n"
        "3 4 1 2 3";
    LevelHarness h;
    ASSERT_TRUE(h.start(onPlain5x5(layout))) << h.error();
    const std::string before = h.boardString();

    h.drag(4, 0, 4, 1);  // 3 and 4 on the bottom row: no line either way
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.boardString(), before);
    EXPECT_EQ(h.session().score(), 0);

    h.drag(0, 1, 1, 1);
    // One frame into the swap the board still moves: not idle, not settled.
    ASSERT_EQ(h.stepUntilIdle(1), Rest::Timeout);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_NE(h.boardString(), before);
    EXPECT_GT(h.session().score(), 0);
    EXPECT_EQ(h.session().left(), 19);
}

TEST(Session, BusyCheckIgnoresTheShimmer) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(onPlain5x5("0H ? ? ? ?"))) << h.error();
    GameScene* g = h.scene();
    SpriteEx* blaster = h.pieceAt(0, 0);
    ASSERT_NE(blaster, nullptr);
    EXPECT_EQ(blaster->getType(), 12);
    ASSERT_NE(blaster->getActionByTag(200), nullptr);
    eng::Headless::step();
    EXPECT_FALSE(session(g).busy());

    SpriteEx* piece = h.pieceAt(2, 2);
    piece->runAction(eng::MoveBy::create(0.2f, eng::Vec2(0, 0)));
    eng::Headless::step();
    EXPECT_TRUE(session(g).busy());
    eng::Headless::stepSeconds(0.3f);
    EXPECT_FALSE(session(g).busy());
}

TEST(Session, ReshuffleLandingEndsOnTheMarkedPiece) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(onPlain5x5(""))) << h.error();
    GameScene* g = h.scene();
    SpriteEx* piece = h.pieceAt(0, 0);
    g->reshuffleDone = false;
    piece->settempTag(3 + 2 * g->maxCol);  // (2, 3)
    g->gotoFunction(piece);
    EXPECT_FALSE(g->reshuffleDone);  // not the marked one
    piece->setMaxDelay(true);
    g->gotoFunction(piece);
    EXPECT_TRUE(g->reshuffleDone);
    EXPECT_FALSE(piece->getMaxDelay());
    EXPECT_EQ(piece->getPosition(), g->cellReferencePoint(2, 3));
}

// Each colour at most twice: no move exists and no reshuffle can make one.
// The level is lost after the fifth reshuffle, with one no-moves banner.
TEST(Session, DeadBoardIsLostAfterFiveReshuffles) {
    eng::setLogQuiet(true);
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 11;
    o.levelFile = fixturePath("levels/tiny3x3.xml");
    o.layout = "0 1 2\n3 4 0\n1 2 3";
    o.waitForStart = false;
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    int banners = 0;
    bool shown = false;
    for (int i = 0; i < 60 * 60 && !session(g).resultShown(); ++i) {
        bool now = false;
        for (eng::Node* n : g->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            if (s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == "notMoves.png") now = true;
        }
        if (now && !shown) ++banners;
        shown = now;
        eng::Headless::step();
    }
    EXPECT_TRUE(session(g).resultShown());
    EXPECT_TRUE(session(g).over());
    EXPECT_FALSE(session(g).started());
    EXPECT_EQ(g->reshuffleCount, 5);
    EXPECT_EQ(banners, 1);
    eng::Headless::step(60);
    EXPECT_EQ(g->reshuffleCount, 5);  // the cycle has stopped
}

TEST(Session, TeardownSavesTheProfileAndFreesEverything) {
    eng::setLogQuiet(true);
    const long baseline = eng::Ref::liveObjectCount();
    {
        LevelHarness h;
        ASSERT_TRUE(h.start(2)) << h.error();
        OverallSituation::getInstance()->setcoin(777);
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Headless::step(2);
        EXPECT_EQ(OverallSituation::getInstance()->getLayer(), nullptr);
        OverallSituation::destroyInstance();  // load again from the saved file
        EXPECT_EQ(OverallSituation::getInstance()->getcoin(), 777);
    }
    EXPECT_EQ(eng::Ref::liveObjectCount(), baseline);
}

}  // namespace
