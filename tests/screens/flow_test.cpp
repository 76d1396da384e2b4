// A new player's first level through the real screens: the map, level 1's
// entry dialog and Play, the level (its lesson first) played to a win by
// touches, and the map that walks on to level 2 afterwards.
#include "ScreensFixture.h"
#include "board/GameScene.h"
#include "kit/SessionView.h"
#include "rules/SucessLayer.h"
#include "screens/CenterGame.h"
#include "support/Bot.h"

using namespace screenstest;

namespace {

eng::Vec2 cellCentre(const GameScene* g, int row, int col) {
    return eng::Vec2(g->boardOriginX + 52.0f * col + 26, g->boardOriginY - 52.0f * row) -
           eng::Director::getInstance()->getVisibleOrigin();
}

bool idle(const GameScene* g) {
    return session(g).started() && !session(g).touchLocked() && !session(g).busy() && !g->frontPropAnimating;
}

bool ended(const GameScene* g) {
    return g->getChildByTag(screens::kDialogTag) != nullptr;
}

// Plays the level showing with the bot's swaps until a level dialog opens.
// False when it never does.
bool playToTheEnd(int maxTurns) {
    for (int turn = 0; turn < maxTurns; ++turn) {
        GameScene* g = ScreensTest::screen<GameScene>();
        if (!g) return false;
        if (!eng::Headless::stepUntil([&] { return idle(g) || ended(g); }, 60 * 30)) return false;
        if (ended(g)) return true;
        bool moved = false;
        for (const BotMove& m : botMoves(*g, turn)) {
            eng::Headless::drag(cellCentre(g, m.row, m.col), cellCentre(g, m.row2, m.col2));
            eng::Headless::step(2);
            if (!idle(g)) {
                moved = true;
                break;
            }
        }
        if (!moved) eng::Headless::stepSeconds(1.0f);  // a lesson's text or a hint to wait out
    }
    return false;
}

}  // namespace

TEST_F(ScreensTest, WinningLevelOneFromTheMapOpensTheWayToLevelTwo) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    tapOn(map->getLevelButton(1), 0.7f);
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    tapOn(entry->getButton(CenterGame::kStartTag));
    eng::Headless::step(2);
    GameScene* level = screen<GameScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(eng::Headless::stepUntil([&] { return session(level).tutorialPending(); }, 60 * 5))
        << "the lesson";
    ASSERT_TRUE(playToTheEnd(60));
    TiXmlElement* two = OverallSituation::getInstance()->getLevelRecord(2);
    EXPECT_STREQ(two->Attribute("isUnlock"), "true");

    // The win dialog's Next: back to the map, which walks the marker on to
    // level 2 and opens its entry dialog.
    auto* won = dynamic_cast<SucessLayer*>(level->getChildByTag(screens::kDialogTag));
    ASSERT_NE(won, nullptr);
    eng::Headless::stepSeconds(1.0f);
    tapOn(won->findButton(SucessLayer::kNext));
    ASSERT_TRUE(
        eng::Headless::stepUntil([] { return screen<HomeSelect>() && screen<HomeSelect>()->isBuilt(); }, 60));
    map = screen<HomeSelect>();
    EXPECT_EQ(audio()->currentMusic, "sound/001.mp3");
    EXPECT_TRUE(map->getLevelButton(2)->isEnabled());
    eng::Headless::stepSeconds(2.1f);
    EXPECT_EQ(map->getMarker()->getPosition(), map->markerPosition(2));
    entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLevel(), 2);
}
