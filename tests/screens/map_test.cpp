// The level map: buttons from the level records, the scroll rules, taps that
// open the entry dialog, and the walk on after a won level.
#include <algorithm>
#include <filesystem>

#include "ScreensFixture.h"
#include "board/Language.h"
#include "screens/CenterGame.h"

using namespace screenstest;

namespace {}  // namespace

TEST_F(ScreensTest, MapButtonsFollowTheRecordsAndALockedGroupLocksAllItsLevels) {
    reachMap();
    OverallSituation* p = OverallSituation::getInstance();
    p->getLevelRecord(1)->SetAttribute("star", "2");
    unlockLevel(2);
    // Group 3 is locked though two of its records say open.
    p->getLevelRecord(21)->SetAttribute("isUnlock", "true");
    p->getLevelRecord(22)->SetAttribute("isUnlock", "true");
    HomeSelect* map = reopenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->getLevelButton(2)->isEnabled());
    EXPECT_FALSE(map->getLevelButton(3)->isEnabled());
    EXPECT_FALSE(map->getLevelButton(21)->isEnabled());
    EXPECT_FALSE(map->getLevelButton(22)->isEnabled());
    EXPECT_EQ(map->getLevelButton(12)->getPosition(),
              eng::Vec2(396, 231 + map->getVillageHeight() + map->getPageHeight()));

    // Level 1's stars: two earned, one not, under its button.
    const eng::Vec2 at = map->getLevelButton(1)->getPosition();
    int earned = 0, open = 0;
    for (eng::Node* n : map->getLevelButton(1)->getParent()->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        if (!s || dynamic_cast<Button*>(n) || std::abs(s->getPosition().y - (at.y - 40)) > 0.01f) continue;
        if (std::abs(s->getPosition().x - at.x) > 25.01f) continue;
        (s->getSpriteFrame() && s->getSpriteFrame()->getName() == "starLL.png" ? earned : open) += 1;
    }
    EXPECT_EQ(earned, 2);
    EXPECT_EQ(open, 1);
}

TEST_F(ScreensTest, TheMapOpensAtTheLevelLastPlayed) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    const float v = map->getVillageHeight(), p = map->getPageHeight();
    const struct {
        int level;
        float y;
    } cases[] = {
        {25, 250 - (429 + 2 * p + 65 + v)},  // slot 5 of page 3
        {30, 250 - (429 + 2 * p + 65 + v)},  // a tenth level uses slot 5
        {95, -(9 * p + 65 + v)},
        {100, -(288 + 9 * p + 65 + v)},
    };
    for (const auto& c : cases) {
        setProfileText("CURRENTPT", std::to_string(c.level));
        map = reopenMap();
        EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, c.y) << c.level;
    }
}

TEST_F(ScreensTest, ADragThatStartsOnALevelScrollsInsteadOfOpeningIt) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    eng::ScrollView* view = map->getScrollView();
    const eng::Vec2 on = middleOf(map->getLevelButton(1));
    // Finger down: the content follows it and shows the pages above, and
    // coasts on after the finger lets go.
    eng::Headless::drag(on, on + eng::Vec2(0, -150), 8);
    const float released = view->getContentOffset().y;
    EXPECT_LT(released, -100);
    eng::Headless::stepSeconds(0.5f);
    EXPECT_LT(view->getContentOffset().y, released - 20);
    EXPECT_EQ(screens::dialogOn<CenterGame>(map), nullptr);

    // Pulled past the bottom it lags behind the finger, then comes back.
    view->setContentOffset(eng::Vec2(0, 0));
    eng::Headless::drag(eng::Vec2(240, 300), eng::Vec2(240, 500), 8);
    EXPECT_GT(view->getContentOffset().y, 20);
    EXPECT_LT(view->getContentOffset().y, 150);
    eng::Headless::stepSeconds(1.0f);
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0, 0));
}

TEST_F(ScreensTest, TappingAnOpenLevelOpensItsEntryDialogOnceAndLockedOrMissingLevelsNothing) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    tapOn(map->getLevelButton(2));
    EXPECT_EQ(screens::dialogOn<CenterGame>(map), nullptr) << "a locked level";

    // Level 11 is open in the profile, but its file is gone from the data directory.
    unlockLevel(11);
    std::filesystem::remove(path("EraseGame11.xml"));
    map = reopenMap();
    map->menuSelectCallback(map->getLevelButton(11));
    EXPECT_EQ(screens::dialogOn<CenterGame>(map), nullptr) << "a level without a file";
    EXPECT_EQ(profileText("CURRENTFORPAGE"), "1");

    tapOn(map->getLevelButton(1));
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLevel(), 1);
    EXPECT_EQ(entry->getLocalZOrder(), 3);
    map->menuSelectCallback(map->getLevelButton(1));
    int dialogs = 0;
    for (eng::Node* n : map->getChildren()) dialogs += n->getTag() == screens::kDialogTag;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ScreensTest, AfterAWinTheMarkerWalksOnAndTheNextLevelsEntryDialogOpens) {
    reachMap();
    // What the win dialog's "next" leaves for the map after level 1.
    OverallSituation* p = OverallSituation::getInstance();
    unlockLevel(2);
    p->setBoardGo(true);
    p->setGoNext(true);
    p->setNextLevel(2);
    p->setIsGoSef(true);
    HomeSelect* map = reopenMap();
    EXPECT_EQ(profileText("CURRENTFORPAGE"), "2");
    EXPECT_FALSE(p->getGoNext());
    // Taps wait for the walk.
    map->BtnSelectCallback(map->getLevelButton(1));
    EXPECT_EQ(screens::dialogOn<eng::Layer>(map), nullptr);
    eng::Headless::stepSeconds(1.0f);
    EXPECT_NE(map->getMarker()->getPosition(), map->markerPosition(2));
    eng::Headless::stepSeconds(1.1f);
    EXPECT_EQ(map->getMarker()->getPosition(), map->markerPosition(2));
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLevel(), 2);
    EXPECT_FALSE(p->getIsGoSef());
    EXPECT_EQ(std::count(audio()->playedEffects.begin(), audio()->playedEffects.end(), "sound/007.mp3"), 1);

    // Replaying a level already passed: no walk, the next one's dialog at once.
    entry->removeFromParent();
    p->setBoardGo(false);
    p->setGoNext(true);
    p->setNextLevel(2);
    p->setIsGoSef(true);
    map = reopenMap();
    ASSERT_NE(screens::dialogOn<CenterGame>(map), nullptr);
    EXPECT_EQ(screens::dialogOn<CenterGame>(map)->getLevel(), 2);
    EXPECT_EQ(profileText("CURRENTFORPAGE"), "2");

    // Past level 100 there is no button: the map scrolls and opens nothing.
    screens::dialogOn<CenterGame>(map)->removeFromParent();
    p->setGoNext(true);
    p->setNextLevel(101);
    p->setIsGoSef(true);
    map = reopenMap();
    EXPECT_EQ(screens::dialogOn<eng::Layer>(map), nullptr);
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, map->offsetForLevel(101).y);
    EXPECT_FALSE(p->getIsGoSef());
}

TEST_F(ScreensTest, TheMapCreditsRegeneratedLivesAndCountsDownToTheNext) {
    reachMap();
    OverallSituation* p = OverallSituation::getInstance();
    p->setblood(5);
    p->setcurBlood(2);
    p->setTime("20260101120500");
    p->setLivesBase("20260101110000");  // 65 minutes ago: two lives and 5 minutes
    HomeSelect* map = reopenMap();
    EXPECT_EQ(map->getLivesLabel()->getLastNum(), 4);
    ASSERT_NE(map->getCountdownLabel(), nullptr);
    EXPECT_EQ(map->getCountdownLabel()->getText(), "25:00");
    eng::Headless::stepSeconds(1.0f);
    EXPECT_EQ(map->getCountdownLabel()->getText(), "24:59");

    // One second before the next life: it comes, and with it full lives.
    p->setcurBlood(4);
    p->setTime("20260101120000");
    p->setLivesBase("20260101113001");
    map = reopenMap();
    EXPECT_EQ(map->getCountdownLabel()->getText(), "00:01");
    eng::Headless::stepSeconds(2.05f);
    EXPECT_EQ(p->getcurBlood(), 5);
    EXPECT_EQ(map->getLivesLabel()->getLastNum(), 5);
    EXPECT_EQ(map->getCountdownLabel(), nullptr) << "the full picture took its place";
}
