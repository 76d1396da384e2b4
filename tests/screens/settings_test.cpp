// Settings, about and exit over the map: their buttons, the touch outside the
// panel, the back key, and the switches silencing music and cues at once.
#include "ScreensFixture.h"
#include "screens/AboutLayer.h"
#include "screens/GameOutLayer.h"
#include "screens/SettingLayer.h"

using namespace screenstest;

namespace {

Button* controlButton(int tag) {
    return dynamic_cast<Button*>(
        ScreensTest::screen<HomeSelect>()->getChildByTag(HomeSelect::kControlBatchTag)->getChildByTag(tag));
}

Button* panelButton(SettingLayer* s, int tag) {
    return dynamic_cast<Button*>(s->getChildByTag(SettingLayer::kPanelTag)
                                     ->getChildByTag(SettingLayer::kBatchTag)
                                     ->getChildByTag(tag));
}

SettingLayer* openSettings() {
    ScreensTest::tapOn(controlButton(-1), 0.6f);  // the press, then the slide in
    return screens::dialogOn<SettingLayer>(ScreensTest::screen<HomeSelect>());
}

}  // namespace

TEST_F(ScreensTest, SwitchesSilenceMusicAndCuesAtOnceAndFollowInTheirPictures) {
    reachMap();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    Button* music = panelButton(settings, SettingLayer::kMusicTag);
    Button* sound = panelButton(settings, SettingLayer::kSoundTag);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());

    tapOn(music);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(app_->musicOn);
    EXPECT_EQ(music->getSpriteFrame()->getName(), "set_music_close.png");
    tapOn(music);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->currentMusic, "sound/001.mp3");
    EXPECT_EQ(music->getSpriteFrame()->getName(), "set_music.png");

    tapOn(sound);
    EXPECT_FALSE(app_->soundOn);
    EXPECT_EQ(sound->getSpriteFrame()->getName(), "set_voice_close.png");
    const std::size_t cues = audio()->playedEffects.size();
    tapOn(music);  // a button press, now silent
    tapOn(music);
    EXPECT_EQ(audio()->playedEffects.size(), cues);
    tapOn(sound);
    EXPECT_TRUE(app_->soundOn);
    tapOn(music);
    EXPECT_EQ(audio()->playedEffects.size(), cues + 1);

    // A touch outside the panel slides it out.
    eng::Headless::tap(eng::Vec2(460, 360));
    eng::Headless::stepSeconds(0.6f);
    EXPECT_EQ(screens::dialogOn<SettingLayer>(screen<HomeSelect>()), nullptr);

    // Opened again it shows the switches as they are.
    app_->musicOn = false;
    settings = openSettings();
    EXPECT_EQ(panelButton(settings, SettingLayer::kMusicTag)->getSpriteFrame()->getName(),
              "set_music_close.png");
}

TEST_F(ScreensTest, TheSettingsBoardStandsOffTheScreenEdgeAndATouchBesideItCloses) {
    reachMap();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    eng::Headless::stepSeconds(SettingLayer::kSlideTime);  // at rest
    const eng::Rect board = settings->getPanelRect();
    // A margin from the screen's left edge as the centred dialogs have, and
    // the switches on the board.
    EXPECT_GE(board.getMinX(), 16);
    EXPECT_LE(board.getMaxX(), screens::visibleSize().width - 16);
    for (int tag : {SettingLayer::kMusicTag, SettingLayer::kExitTag}) {
        const eng::Rect b = worldBox(panelButton(settings, tag));
        EXPECT_TRUE(board.containsPoint(eng::Vec2(b.getMinX(), b.getMinY())) &&
                    board.containsPoint(eng::Vec2(b.getMaxX(), b.getMaxY())))
            << "button " << tag << " off the board";
    }

    // On the board, beside its switches: it stays.
    eng::Headless::tap(eng::Vec2(board.getMinX() + 4, board.getMidY()));
    eng::Headless::stepSeconds(0.6f);
    ASSERT_EQ(screens::dialogOn<SettingLayer>(screen<HomeSelect>()), settings);
    // In the margin between the board and the screen's edge, where the map shows.
    eng::Headless::tap(eng::Vec2(0.5f * board.getMinX(), board.getMidY()));
    eng::Headless::stepSeconds(0.6f);
    EXPECT_EQ(screens::dialogOn<SettingLayer>(screen<HomeSelect>()), nullptr);
}

TEST_F(ScreensTest, AboutAndExitOpenFromTheSettingsAboveThemAndCloseByTheirButtons) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapOn(panelButton(settings, SettingLayer::kAboutTag));
    AboutLayer* about = screens::dialogOn<AboutLayer>(map, screens::kDialogTag + 1);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), 4);
    settings->menuSelectCallback(panelButton(settings, SettingLayer::kAboutTag));  // the same button again
    eng::Headless::step();
    EXPECT_EQ(screens::dialogOn<AboutLayer>(map, screens::kDialogTag + 1), nullptr);

    tapOn(panelButton(settings, SettingLayer::kAboutTag));
    about = screens::dialogOn<AboutLayer>(map, screens::kDialogTag + 1);
    tapOn(about->getChildByTag(AboutLayer::kBoardTag)->getChildByTag(AboutLayer::kCloseTag), 0.5f);
    EXPECT_EQ(screens::dialogOn<AboutLayer>(map, screens::kDialogTag + 1), nullptr);
    EXPECT_NE(screens::dialogOn<SettingLayer>(map), nullptr) << "the panel stays";

    tapOn(panelButton(settings, SettingLayer::kExitTag));
    GameOutLayer* out = screens::dialogOn<GameOutLayer>(map, screens::kDialogTag + 1);
    ASSERT_NE(out, nullptr);
    tapOn(out->getChildByTag(GameOutLayer::kBoardTag)->getChildByTag(GameOutLayer::kStayTag), 0.5f);
    EXPECT_EQ(screens::dialogOn<GameOutLayer>(map, screens::kDialogTag + 1), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());

    // The about button on the map toggles the page too.
    eng::Headless::tap(eng::Vec2(460, 360));
    eng::Headless::stepSeconds(0.6f);
    tapOn(dynamic_cast<Button*>(map->getChildByTag(HomeSelect::kSideBatchTag)->getChildByTag(-3)));
    EXPECT_NE(screens::dialogOn<AboutLayer>(map), nullptr);
}

TEST_F(ScreensTest, TheBackKeyTogglesTheExitPromptAndQuitEndsTheGame) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    eng::Headless::keyBack();
    eng::Headless::step();
    GameOutLayer* out = screens::dialogOn<GameOutLayer>(map);
    ASSERT_NE(out, nullptr);
    // The prompt is modal: the level under it does not open.
    tapOn(map->getLevelButton(1));
    EXPECT_EQ(screens::dialogOn<GameOutLayer>(map), out);
    eng::Headless::keyBack();  // slides it off as Stay does
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(screens::dialogOn<GameOutLayer>(map), nullptr);

    eng::Headless::keyBack();
    eng::Headless::step();
    out = screens::dialogOn<GameOutLayer>(map);
    ASSERT_NE(out, nullptr);
    tapOn(out->getChildByTag(GameOutLayer::kBoardTag)->getChildByTag(GameOutLayer::kQuitTag));
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}
