// From launch to the map: the loading screen installs the data, the home
// screen's bar gives way to its start button, and the map opens.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "ScreensFixture.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/LevelAssets.h"
#include "board/Tags.h"
#include "rules/PauseLayer.h"
#include "screens/CenterGame.h"
#include "screens/LoadingScene.h"

using namespace screenstest;

TEST_F(ScreensTest, FirstStartInstallsTheDataAndReachesTheMapWithOnlyLevelOneOpen) {
    startGame();
    // The loading screen waits a second before it installs anything.
    ASSERT_NE(screen<LoadingScene>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path("PermanentData.xml")));
    eng::Headless::stepSeconds(0.9f);
    EXPECT_FALSE(std::filesystem::exists(path("EraseGame1.xml")));
    ASSERT_TRUE(stepUntilScreen<HomePage>(0.5f));
    for (int level = 1; level <= 10; ++level)
        EXPECT_TRUE(std::filesystem::exists(path("EraseGame" + std::to_string(level) + ".xml"))) << level;
    EXPECT_TRUE(std::filesystem::exists(path("PermanentData.xml")));
    EXPECT_EQ(audio()->currentMusic, "sound/001.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // The bar fills in 2.5 s; only then is there a start button.
    HomePage* home = screen<HomePage>();
    eng::Headless::stepSeconds(1.5f);
    EXPECT_NE(home->getChildByTag(HomePage::kBarTag), nullptr);
    EXPECT_EQ(home->getChildByTag(HomePage::kStartTag), nullptr);
    reachMap();

    HomeSelect* map = screen<HomeSelect>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getLevelButton(1), nullptr);
    EXPECT_TRUE(map->getLevelButton(1)->isEnabled());
    EXPECT_NE(map->getLevelButton(1)->getNumberSprite(), nullptr);
    for (int level = 2; level <= HomeSelect::kLevels; ++level) {
        Button* b = map->getLevelButton(level);
        ASSERT_NE(b, nullptr) << level;
        EXPECT_FALSE(b->isEnabled()) << level;
    }
    EXPECT_EQ(map->getLevelButton(101), nullptr);
    // A new player: the map at its bottom, the marker over level 1.
    EXPECT_EQ(map->getScrollView()->getContentOffset(), eng::Vec2(0, 0));
    EXPECT_EQ(map->getMarker()->getPosition(), map->markerPosition(1));
    EXPECT_EQ(map->getCoinLabel()->getLastNum(), 100);
    EXPECT_EQ(map->getLivesLabel()->getLastNum(), 5);
    EXPECT_EQ(map->getCountdownLabel(), nullptr) << "full lives show the full picture";
}

TEST_F(ScreensTest, ASecondStartKeepsTheProfileAndARemovedOneIsInstalledAgain) {
    reachMap();
    OverallSituation::getInstance()->setcoin(321);
    OverallSituation::getInstance()->savaData();
    stopGame();

    reachMap();
    EXPECT_EQ(OverallSituation::getInstance()->getcoin(), 321);
    EXPECT_EQ(screen<HomeSelect>()->getCoinLabel()->getLastNum(), 321);
    stopGame();

    std::filesystem::remove(path("PermanentData.xml"));
    reachMap();
    EXPECT_EQ(OverallSituation::getInstance()->getcoin(), 100);
}

TEST_F(ScreensTest, MusicOffAtTheEndOfLoadingPlaysNothingButStillPreloads) {
    startGame();
    app_->musicOn = false;
    ASSERT_TRUE(stepUntilScreen<HomePage>(2));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->preloaded.size(), 20u);
}

TEST_F(ScreensTest, LevelOnTheCommandLineOpensThroughTheEntryDialogsStart) {
    startGame(6);
    eng::Headless::step();
    EXPECT_NE(screen<GameScene>(), nullptr);
    EXPECT_EQ(profileText("CURRENTPT"), "6");
    EXPECT_EQ(audio()->currentMusic, "sound/002.mp3");
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

// With pixels to decode (as on the desktop), each screen on a new player's
// way to level 1 and back to the map through the pause has its pictures
// decoded on workers while the screen before it shows: the main thread
// decodes nothing, and nothing decoded ahead is left unclaimed.
TEST_F(ScreensTest, EveryPictureOnTheWayToTheFirstLevelIsDecodedAheadOfItsScreen) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    cache->setImageDecoder([&](const std::vector<uint8_t>& bytes, eng::DecodedImage& out) {
        if (std::this_thread::get_id() == mainThread) ++onMain;
        if (!eng::readPngSize(bytes, out.width, out.height)) return false;
        out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 1);
        return true;
    });
    startGame();
    onMain = 0;  // the loading screen has shown its own picture already
    std::vector<std::string> ahead = LoadingScene::startPictures(true);
    ahead.erase(ahead.begin());
    cache->prefetch(ahead);  // as the desktop start does
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    ASSERT_NE(map, nullptr);
    map->menuSelectCallback(map->getLevelButton(1));
    eng::Headless::stepSeconds(0.5f);
    CenterGame* entry = screens::dialogOn<CenterGame>(map);
    ASSERT_NE(entry, nullptr);
    tapOn(entry->getButton(CenterGame::kStartTag));
    ASSERT_TRUE(stepUntilScreen<GameScene>(1));
    eng::Headless::stepSeconds(1);
    EXPECT_EQ(onMain, 0);
    EXPECT_EQ(cache->getHeldAhead(), std::vector<std::string>{});

    // The lesson keeps the pause button shut; the dialog is opened as it opens it.
    GameScene* level = screen<GameScene>();
    PauseLayer* pause = PauseLayer::createLayer(1);
    ASSERT_NE(pause, nullptr);
    level->addChild(pause, tags::kDialogZ, tags::kDialog);
    eng::Headless::stepSeconds(0.5f);
    pause->menuSelectCallback(pause->findButton(PauseLayer::kLeave));
    ASSERT_TRUE(eng::Headless::stepUntil(
        [] {
            HomeSelect* m = screen<HomeSelect>();
            return m && m->isBuilt();
        },
        120));
    EXPECT_EQ(onMain, 0);
    for (int i = 0; i < 400 && cache->getPrefetchPending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        eng::Headless::step();
    }
    // What waits is for the next level and its entry dialog (the particles'
    // pictures left the cache with the level).
    std::vector<std::string> next = levelPictures();
    next.push_back(CenterGame::kBoardPicture);
    for (const std::string& held : cache->getHeldAhead())
        EXPECT_NE(std::find(next.begin(), next.end(), held), next.end()) << held;
    stopGame();
    cache->setImageDecoder(nullptr);
}
