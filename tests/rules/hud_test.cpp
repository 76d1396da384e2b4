// The level's top bar: mode and counter from the level file, the six score
// digits, the pause gates and the back key, and spending a life.
#include <gtest/gtest.h>

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/ModalLayer.h"
#include "kit/SessionView.h"
#include "platform/Counter.h"
#include "platform/Headless.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/hud_levels.h"

namespace {

// Gives "" for a null node, for a node that isn't a sprite and for a sprite without a frame, so a
// caller's comparison with a picture name fails instead of crashing.
std::string frameOf(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
}

// Looks at the bar's direct children; a picture nested deeper inside one of them isn't found.
bool barHasFrame(GameScene* g, const std::string& name) {
    for (eng::Node* n : g->topBar()->getChildren()) {
        if (frameOf(n) == name) return true;
    }
    return false;
}

// The six Counter nodes carry the tags 0 to 5, with tag 0 the leftmost place. Digits are read
// whether or not the node is visible, so 1234 reads "001234". A missing node gives '?', which
// makes the comparison fail and shows which place is absent.
std::string scoreDigits(GameScene* g) {
    std::string s;
    for (int i = 0; i < 6; ++i) {
        auto* c = dynamic_cast<Counter*>(g->topBar()->getChildByTag(i));
        s += c ? char('0' + c->getDigit()) : '?';
    }
    return s;
}

// What a player reads: hidden places (leading zeros) as blanks.
std::string shownDigits(GameScene* g) {
    std::string s;
    for (int i = 0; i < 6; ++i) {
        auto* c = dynamic_cast<Counter*>(g->topBar()->getChildByTag(i));
        s += !c ? '?' : c->isVisible() ? char('0' + c->getDigit()) : ' ';
    }
    return s;
}

// Takes the first Button among the bar's direct children, so the result depends on child order if
// the bar holds more than one. Null when there is none.
Button* pauseButton(GameScene* g) {
    for (eng::Node* n : g->topBar()->getChildren()) {
        if (auto* b = dynamic_cast<Button*>(n)) return b;
    }
    return nullptr;
}

TEST(TopBar, LimitKindComesFromTheLevelFile) {
    eng::setLogQuiet(true);
    struct Case {
        const char* continal;
        bool moves;
        const char* icon;
    };
    // "x" stands for a value that is neither "0" nor a number: it must still select the seconds
    // mode and its clock icon.
    const Case cases[] = {{"0", true, "Step.png"}, {"1", false, "Time.png"}, {"x", false, "Time.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continal);
        RulesLevel l;
        l.continal = c.continal;
        l.limit = 17;
        LevelHarness h;
        ASSERT_TRUE(h.start(rulesOptions("limit_kind", l))) << h.error();
        GameScene* g = h.scene();
        ASSERT_NE(g->topBar(), nullptr);
        EXPECT_EQ(session(g).countsMoves(), c.moves);
        EXPECT_TRUE(barHasFrame(g, c.icon));
        auto* counter = dynamic_cast<Language*>(g->topBar()->getChildByTag(-600));
        ASSERT_NE(counter, nullptr);
        // Compared with the session's remaining amount, not the literal 17, so the check doesn't
        // depend on how much of the limit start-up has used.
        EXPECT_EQ(counter->getLastNum(), session(g).left());
        EXPECT_EQ(frameOf(counter), "B1.png");
        EXPECT_EQ(scoreDigits(g), "000000");
        EXPECT_NE(pauseButton(g), nullptr);
    }
}

TEST(TopBar, ScoreDigitsShowSixPlacesWithoutLeadingZeros) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("score_digits", RulesLevel{}))) << h.error();
    GameScene* g = h.scene();
    struct Case {
        int value;
        const char* digits;
        const char* shown;
    };
    // Descending after a large value: places hidden again must not linger.
    const Case cases[] = {{1234, "001234", "  1234"},    {999999, "999999", "999999"},
                          {1000000, "999999", "999999"}, {-5, "000000", "     0"},
                          {7, "000007", "     7"},       {100000, "100000", "100000"},
                          {10, "000010", "    10"}};
    for (const Case& c : cases) {
        // The second argument is the cap: 1000000 shows as 999999, while -5 shows as 0 with its
        // last place still visible. The same scene serves all the cases, so each value is drawn
        // over the previous one.
        g->setNumber(c.value, 999999);
        EXPECT_EQ(scoreDigits(g), c.digits) << c.value;
        EXPECT_EQ(shownDigits(g), c.shown) << c.value;
    }
}

TEST(TopBar, MovesCountDownOnTheCounter) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("counter", RulesLevel{}, 11, kOneMoveLayout))) << h.error();
    GameScene* g = h.scene();
    h.drag(0, 1, 1, 1);
    // Score, counter and scale are read once the board rests; reading earlier could catch the
    // pulse or the scoring halfway.
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    auto* counter = dynamic_cast<Language*>(g->topBar()->getChildByTag(-600));
    EXPECT_EQ(session(g).left(), 19);
    EXPECT_EQ(counter->getLastNum(), 19);
    EXPECT_FLOAT_EQ(counter->getScale(), 1.0f);  // the pulse has ended
    // The expected text is the score padded with zeros to six places, the form scoreDigits
    // returns; a score of 90 would give "000090".
    EXPECT_EQ(scoreDigits(g), [&] {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06d", session(g).score());
        return std::string(buf);
    }());
    EXPECT_GT(session(g).score(), 0);
}

// The pause opens only on an idle board after the start banner; the back
// key reaches both key listeners and still counts as one press.
TEST(Pause, GatesButtonAndBackKey) {
    eng::setLogQuiet(true);
    RulesLevel timed;
    timed.continal = "1";
    timed.limit = 60;
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("pause", timed))) << h.error();
    GameScene* g = h.scene();
    ASSERT_TRUE(g->isScheduled(&GameScene::timeCutDown));

    // Pointers to the scene's flags, so that the loop can raise each one alone and show that it
    // blocks the pause by itself.
    bool GameScene::*gates[] = {&GameScene::touchLocked, &GameScene::frontPropAnimating,
                                &GameScene::leadActive, &GameScene::leadStepActive};
    for (bool GameScene::*gate : gates) {
        g->*gate = true;
        // Both ways in are tried under the same flag: the back key, then the button's callback
        // called directly.
        eng::Headless::keyBack();
        g->menuPauseCallback(nullptr);
        EXPECT_EQ(session(g).dialogKind(), "");
        // Lowered again before the next round; a flag left up would hide a gate that doesn't work.
        g->*gate = false;
    }
    // This gate works the other way round, blocking while false, so it stands outside the loop and
    // is set back to true for the presses below.
    g->gameStarted = false;
    g->menuPauseCallback(nullptr);
    EXPECT_EQ(session(g).dialogKind(), "");
    g->gameStarted = true;

    eng::Headless::keyBack();
    EXPECT_EQ(session(g).dialogKind(), "pause");
    auto* first = g->getChildByTag(10086);
    EXPECT_EQ(first->getLocalZOrder(), 5);
    EXPECT_FALSE(g->isScheduled(&GameScene::timeCutDown));
    EXPECT_FALSE(g->isScheduled(&GameScene::openTip));
    const int seconds = session(g).left();
    eng::Headless::stepSeconds(3);
    EXPECT_EQ(session(g).left(), seconds);  // the seconds stop while paused
    // A second press closes the pause as its close button does.
    eng::Headless::keyBack();
    // Half a second of frames lets the dialog finish closing before its absence and the restarted
    // timers are checked.
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(session(g).dialogKind(), "");
    EXPECT_TRUE(g->isScheduled(&GameScene::timeCutDown));
    EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
    // Opened once more so that the tap checks below start from a paused level.
    eng::Headless::keyBack();
    EXPECT_EQ(session(g).dialogKind(), "pause");

    // A tap beside the dialog's buttons is swallowed; its close button
    // closes it and the timers run again.
    eng::Headless::tap(h.cellCenter(2, 2));
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(session(g).dialogKind(), "pause");
    EXPECT_FALSE(g->isScheduled(&GameScene::timeCutDown));
    Button* close = dialogs::levelDialog(g)->findButton(1);
    ASSERT_NE(close, nullptr);
    const eng::Size cs = close->getContentSize();
    // Half the content size is the button's centre in its own space; the tap needs world
    // coordinates, hence the conversion.
    eng::Headless::tap(close->convertToWorldSpace(eng::Vec2(cs.width / 2, cs.height / 2)));
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(session(g).dialogKind(), "");
    EXPECT_TRUE(g->isScheduled(&GameScene::timeCutDown));
    EXPECT_TRUE(g->isScheduled(&GameScene::openTip));

    // The pause button, through a touch.
    Button* pause = pauseButton(g);
    ASSERT_NE(pause, nullptr);
    const eng::Size s = pause->getContentSize();
    eng::Headless::tap(pause->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(session(g).dialogKind(), "pause");
}

// Spending a life settles the regeneration first (one life per 30 minutes
// since the base, up to the maximum), then takes one.
TEST(Lives, SpendingALifeSettlesTheClockFirst) {
    eng::setLogQuiet(true);
    struct Case {
        const char* what;
        int lives, maxLives;
        const char* base;
        const char* clock;
        int livesAfter;
        const char* baseAfter;
    };
    // In the first case 65 minutes hold two full half hours: 2 lives become 4, one is spent, 3
    // remain. The base moves on by 60 minutes, not to the clock, so the 5 minutes left over still
    // count. In "three hours fill up" six credits are cut to the maximum of 5 and the base jumps
    // to the clock. A clock that is unset or behind the base credits nothing and leaves the base
    // alone, while an absent or unreadable base is replaced by the clock.
    const Case cases[] = {
        {"65 minutes credit two", 2, 5, "20150307102030", "20150307112530", 3, "20150307112030"},
        {"no base starts one", 5, 5, "0", "20150307102030", 4, "20150307102030"},
        {"empty and no time leaves 0", 0, 5, "20150307102030", "20150307102030", 0, "20150307102030"},
        {"three hours fill up", 4, 5, "20150307072030", "20150307102030", 4, "20150307102030"},
        {"clock behind the base", 3, 5, "20150307102030", "20150307092030", 2, "20150307102030"},
        {"month and day carry", 1, 5, "20150131234500", "20150201003000", 1, "20150201001500"},
        {"leap day carry", 1, 5, "20160228234500", "20160229001500", 1, "20160229001500"},
        {"clock not set", 3, 5, "20150307102030", "", 2, "20150307102030"},
        {"broken base", 3, 5, "2015x", "20150307102030", 2, "20150307102030"},
    };
    // One scene and one profile serve all the cases, which works because the loop sets maximum,
    // lives, base and clock anew each time.
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("lives", RulesLevel{}))) << h.error();
    OverallSituation* p = OverallSituation::getInstance();
    TiXmlElement* base = p->getXML()->FirstChildElement("ALLBLOODTIMERESUME");
    ASSERT_NE(base, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->setblood(c.maxLives);
        p->setcurBlood(c.lives);
        // The old text must go first: GetText returns the element's first text child, so a text
        // appended after it would not be read.
        base->Clear();
        // The element takes ownership of the new text node, so it must not be deleted here.
        base->LinkEndChild(new TiXmlText(c.base));
        p->setTime(std::string(c.clock));
        // The scene's setTime does the settling and spending, whereas the profile's setTime above
        // just supplies the clock; the four inputs have to be in place before this call.
        h.scene()->setTime();
        EXPECT_EQ(p->getcurBlood(), c.livesAfter);
        EXPECT_STREQ(base->GetText(), c.baseAfter);
    }
}

}  // namespace
