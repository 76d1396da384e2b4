// A prop lesson's gift over several starts of the game on one data
// directory, as a player who quits before following the lesson has it.
#include "ScreensFixture.h"
#include "board/GameScene.h"
#include "kit/SessionView.h"
#include "rules/PropCatalogue.h"

using namespace screenstest;

namespace {

// The level from the command line, until its lesson has handed the props over.
void startLessonLevel(ScreensTest& t, int level) {
    t.startGame(level);
    ASSERT_TRUE(eng::Headless::stepUntil(
        [] {
            GameScene* g = ScreensTest::screen<GameScene>();
            return g && g->leadPropDone;
        },
        60 * 30))
        << "level " << level << "'s lesson gave nothing";
    EXPECT_TRUE(session(ScreensTest::screen<GameScene>()).tutorialPending());
}

}  // namespace

TEST_F(ScreensTest, ALessonGivesItsTwoPropsOnceHoweverOftenItStarts) {
    const struct { int level, prop; } lessons[] = {{10, 0}, {25, 3}};
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.level);
        startLessonLevel(*this, l.level);
        const int given = getNumFromPropType(l.prop);
        EXPECT_EQ(given, 2 + 2) << "the installed stock and the gift";
        for (int start = 0; start < 2; ++start) {
            startLessonLevel(*this, l.level);  // the last run's level scene saved the profile
            EXPECT_EQ(getNumFromPropType(l.prop), given);
        }
        // Spent elsewhere before the lesson was followed: one comes back, so
        // that the taught press uses a prop instead of opening the shop.
        setNumForPropType(l.prop, 0);
        startLessonLevel(*this, l.level);
        EXPECT_EQ(getNumFromPropType(l.prop), 1);
    }
    EXPECT_EQ(profileText("LEADGIFT10"), "true");
}
