// The level entry dialog: target score, the pre-level props and their stock,
// close and start.
#include "ScreensFixture.h"
#include "board/GameScene.h"
#include "kit/SessionView.h"
#include "rules/StarThresholds.h"
#include "screens/CenterGame.h"

using namespace screenstest;

namespace {

// Opens the level's entry dialog by calling the map's own callback, since a level unlocked after
// the map was built has no open button to tap. The map must be the running screen, as it is used
// without a null check. Null comes back when no entry dialog is up after the half second.
CenterGame* openEntry(int level) {
    HomeSelect* map = ScreensTest::screen<HomeSelect>();
    map->menuSelectCallback(map->getLevelButton(level));
    eng::Headless::stepSeconds(0.5f);  // the board slides in
    return screens::dialogOn<CenterGame>(map);
}

}  // namespace

TEST_F(ScreensTest, BelowLevelSixThePropsAreLockedAndInert) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    CenterGame* entry = openEntry(5);
    ASSERT_NE(entry, nullptr);
    // Read before the taps, so that a locked prop that still took from the stock would show as a
    // difference.
    const int bombs = OverallSituation::getInstance()->getbombProp();
    for (int which = 1; which <= 3; ++which) {
        Button* b = entry->getPropButton(which);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled());
        tapOn(b);
        EXPECT_FALSE(entry->isSelected(which));
    }
    EXPECT_EQ(OverallSituation::getInstance()->getbombProp(), bombs);
    int locks = 0;
    // Each comparison adds 1 or 0, so the sum is the number of lock pictures on the board, one for
    // each of the three props.
    for (eng::Node* n : entry->getChildByTag(CenterGame::kBoardTag)->getChildren())
        locks += n->getTag() == CenterGame::kLockTag;
    EXPECT_EQ(locks, 3);
}

TEST_F(ScreensTest, ASelectedPropLeavesTheStockAndComesBackOnDeselectOrClose) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    OverallSituation* p = OverallSituation::getInstance();
    // A stock of one is the edge case: selecting the bomb takes it to 0, and the next tap must
    // still deselect it, although an empty prop otherwise opens its shop.
    p->setbombProp(1);
    p->sethorVerProp(2);
    CenterGame* entry = openEntry(6);
    ASSERT_NE(entry, nullptr);
    Button* bomb = entry->getPropButton(1);
    tapOn(bomb);
    EXPECT_TRUE(entry->isSelected(1));
    EXPECT_EQ(p->getbombProp(), 0);
    EXPECT_NE(bomb->getChildByTag(CenterGame::kCheckTag), nullptr);
    tapOn(bomb);  // the last one can be put back
    EXPECT_FALSE(entry->isSelected(1));
    EXPECT_EQ(p->getbombProp(), 1);
    EXPECT_EQ(bomb->getChildByTag(CenterGame::kCheckTag), nullptr);

    // Two props are held when the dialog closes, so closing has to return both: bombs go 1, 0, 1
    // and the second prop 2, 1, 2.
    tapOn(bomb);
    tapOn(entry->getPropButton(2));
    EXPECT_EQ(p->gethorVerProp(), 1);
    tapOn(entry->getButton(CenterGame::kCloseTag), 0.5f);
    EXPECT_EQ(screens::dialogOn<CenterGame>(screen<HomeSelect>()), nullptr);
    EXPECT_EQ(p->getbombProp(), 1);
    EXPECT_EQ(p->gethorVerProp(), 2);
}

TEST_F(ScreensTest, StartTakesTheSelectedPropsIntoTheLevelForGood) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    OverallSituation* p = OverallSituation::getInstance();
    p->setuniversialProp(3);
    CenterGame* entry = openEntry(6);
    ASSERT_NE(entry, nullptr);
    tapOn(entry->getPropButton(3));
    tapOn(entry->getButton(CenterGame::kStartTag));
    // A scene change takes effect at the start of a frame, so the level can be looked up only
    // after stepping.
    eng::Headless::step(2);
    GameScene* level = screen<GameScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(session(level).level(), 6);
    // One of three is gone and stays gone with the level running, unlike after a close.
    EXPECT_EQ(p->getuniversialProp(), 2);
    EXPECT_EQ(profileText("CURRENTPT"), "6");
    EXPECT_EQ(audio()->currentMusic, "sound/002.mp3");
}

TEST_F(ScreensTest, TheEntryDialogDecodesAheadEveryEffectTheLevelThenLoads) {
    reachMap();
    // Emptied before the dialog opens, so that the list holds only what opening it prefetches.
    audio()->prefetched.clear();
    CenterGame* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    // Copied before Play is tapped; a prefetch made later would not count as ahead.
    const std::vector<std::string> ahead = audio()->prefetched;
    audio()->preloaded.clear();
    tapOn(entry->getButton(CenterGame::kStartTag));
    eng::Headless::step(2);
    ASSERT_NE(screen<GameScene>(), nullptr);
    // With nothing preloaded the loop below would pass without checking a single effect.
    ASSERT_FALSE(audio()->preloaded.empty());
    for (const std::string& effect : audio()->preloaded)
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), effect), ahead.end()) << effect << " decoded on Play";
}

TEST_F(ScreensTest, TheTargetIsTheScoreOfTheNextStar) {
    reachMap();
    const StarThresholds t = starThresholdsFor(1);
    // Indexed by the stars already won: 0 aims at the first threshold, 2 at the third, and 3 stays
    // at the third because no star follows it.
    const int expected[4] = {t.one, t.two, t.three, t.three};
    for (int stars = 0; stars <= 3; ++stars) {
        CenterGame* entry = CenterGame::createLayer(1, stars);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getTargetScore(), expected[stars]) << stars;
    }
}

TEST_F(ScreensTest, LevelOneFromTheMapPlaysItsTutorial) {
    reachMap();
    CenterGame* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    tapOn(entry->getButton(CenterGame::kStartTag));
    eng::Headless::step(2);
    GameScene* level = screen<GameScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(session(level).level(), 1);
    // A new player's profile: the level's lesson shows once the board is dealt.
    EXPECT_TRUE(eng::Headless::stepUntil([&] { return session(level).tutorialPending(); }, 60 * 5));
}
