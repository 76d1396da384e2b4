// Moves, seconds and the level end, played through touches: the check after
// each move, the out-of-moves offer, losing on time or on a countdown fruit,
// the bonus for moves left, and the record of a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/GameScene.h"
#include "board/Language.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "profile/LevelProgress.h"
#include "profile/OverallSituation.h"
#include "rules/RulesState.h"
#include "rules/hud_levels.h"

namespace {

// Two moves far apart: (0, 1) <-> (1, 1) lines up 0 0 0 on the top row and
// (3, 1) <-> (4, 1) lines up 5 5 5 on the bottom row; refills after the first
// cannot reach the second.
const char* kTwoMoveLayout =
    "0 1 0 2 3\n"
    "4 0 2 3 4\n"
    "1 2 3 4 1\n"
    "2 5 4 1 2\n"
    "5 4 5 2 3";

RulesLevel fruitGoal(int moves) {
    RulesLevel l;
    l.limit = moves;
    l.goalKind = "CleanFruit";
    l.goalElement = "<CleanFruit fruit0=\"50\"/>";
    return l;
}

Language* counterOf(GameScene* g) {
    return dynamic_cast<Language*>(g->topBar()->getChildByTag(-600));
}

int lineBlasters(LevelHarness& h) {
    int n = 0;
    for (int r = 0; r < h.scene()->maxRow; ++r) {
        for (int c = 0; c < h.scene()->maxCol; ++c) {
            SpriteEx* p = h.pieceAt(r, c);
            if (p && p->isVisible() && p->getType() >= 0 && (p->getType() / 6 == 2 || p->getType() / 6 == 3))
                ++n;
        }
    }
    return n;
}

// Steps until a dialog opens or the board takes touches again; a bonus
// with many moves left runs for a while.
std::string dialogAfter(LevelHarness& h) {
    for (int frame = 0; frame < 60 * 120; ++frame) {
        const std::string kind = h.session().dialogKind();
        if (!kind.empty() || h.isIdle()) return kind;
        eng::Headless::step();
    }
    return "timed out";
}

TEST(LevelEnd, TargetScoreKeepsGoingUntilTheMovesRunOut) {
    eng::setLogQuiet(true);
    RulesLevel l;
    l.limit = 2;
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("target_goes_on", l, 11, kTwoMoveLayout))) << h.error();
    GameScene* g = h.scene();
    g->goalReached = true;  // the target is met from the start
    h.drag(0, 1, 1, 1);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_TRUE(h.isIdle());
    EXPECT_EQ(session(g).dialogKind(), "");
    EXPECT_FALSE(session(g).resultShown());
    EXPECT_EQ(session(g).left(), 1);

    h.drag(3, 1, 4, 1);
    EXPECT_EQ(dialogAfter(h), "won");
    EXPECT_EQ(session(g).left(), 0);
    EXPECT_FALSE(session(g).over());
}

// The goals are checked before the moves: the last move wins when it meets
// them, and otherwise offers five more, even though the level is over.
TEST(LevelEnd, LastMoveWinsOrOffersFiveMore) {
    eng::setLogQuiet(true);
    for (bool meetsGoals : {true, false}) {
        SCOPED_TRACE(meetsGoals);
        LevelHarness h;
        ASSERT_TRUE(h.start(rulesOptions("last_move", fruitGoal(1), 11, kTwoMoveLayout))) << h.error();
        GameScene* g = h.scene();
        h.drag(0, 1, 1, 1);
        ASSERT_TRUE(eng::Headless::stepUntil([&] { return session(g).left() == 0; }, 60));
        if (meetsGoals) g->goalReached = true;  // as the goal count does while the move clears
        EXPECT_EQ(dialogAfter(h), meetsGoals ? "won" : "outOfMoves");
        EXPECT_EQ(session(g).over(), !meetsGoals);
        EXPECT_EQ(session(g).resultShown(), meetsGoals);
        EXPECT_EQ(g->getChildByTag(10086)->getLocalZOrder(), 5);
        // The stand-in swallows touches: the board takes no move now.
        h.drag(3, 1, 4, 1);
        eng::Headless::stepSeconds(1);
        EXPECT_EQ(h.pieceAt(4, 1)->getType(), 4);
    }
}

TEST(LevelEnd, SecondsRunningOutLoseTheLevel) {
    eng::setLogQuiet(true);
    RulesLevel l;
    l.continal = "1";
    l.limit = 3;
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("time_out", l))) << h.error();
    GameScene* g = h.scene();
    ASSERT_FALSE(session(g).countsMoves());
    auto* audio = dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
    eng::Headless::stepSeconds(1.05f);
    EXPECT_EQ(session(g).left(), 2);
    EXPECT_EQ(counterOf(g)->getLastNum(), 2);
    // Nobody moves: the level still ends when the seconds are gone.
    eng::Headless::stepSeconds(2.0f);
    EXPECT_EQ(session(g).left(), 0);
    EXPECT_TRUE(session(g).over());
    EXPECT_TRUE(session(g).resultShown());
    EXPECT_TRUE(session(g).touchLocked());
    EXPECT_FALSE(g->isScheduled(&GameScene::timeCutDown));
    EXPECT_NE(std::find(audio->playedEffects.begin(), audio->playedEffects.end(), "sound/008.mp3"),
              audio->playedEffects.end());
    // The banner drops in over the board, then leaves before the dialog.
    auto banner = [&]() -> eng::Sprite* {
        for (eng::Node* n : g->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            if (s && s->getTexture() && s->getTexture()->getName() == "gamescene/gameover.png") return s;
        }
        return nullptr;
    };
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getLocalZOrder(), 5);
    EXPECT_EQ(dialogAfter(h), "lost");
    EXPECT_EQ(banner(), nullptr);
}

TEST(LevelEnd, CountdownFruitAtZeroLosesUnlessTheMoveWins) {
    eng::setLogQuiet(true);
    const char* layout =
        "0 1 0 2 3\n"
        "4 0 2 3 4\n"
        "1 2 3 4 1\n"
        "2 5 4 1 2\n"
        "5 4 5 2 3C1";
    for (bool meetsGoals : {false, true}) {
        SCOPED_TRACE(meetsGoals);
        LevelHarness h;
        ASSERT_TRUE(h.start(rulesOptions("countdown", fruitGoal(20), 11, layout))) << h.error();
        GameScene* g = h.scene();
        ASSERT_EQ(h.pieceAt(4, 4)->getType(), 27);
        h.drag(0, 1, 1, 1);
        ASSERT_TRUE(eng::Headless::stepUntil([&] { return session(g).over(); }, 60));
        EXPECT_EQ(h.pieceAt(4, 4)->getisLife(), 0);
        if (meetsGoals) g->goalReached = true;
        EXPECT_EQ(dialogAfter(h), meetsGoals ? "won" : "lost");
    }
}

// Three moves left after a win: three beams (960 points at once), the
// counter goes 3, 2, 1, 0 without pulsing, the new line pieces fire after
// the third lands, then the win dialog; the win is recorded.
TEST(LevelEnd, BonusTurnsEachMoveLeftIntoALineBlaster) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("bonus", fruitGoal(4), 11, kTwoMoveLayout))) << h.error();
    GameScene* g = h.scene();
    g->goalReached = true;
    h.drag(0, 1, 1, 1);

    std::vector<int> counts;
    int scoreBefore = -1, jump = 0, baseLines = -1, linesAtOne = -1;
    bool pulsed = false;
    for (int frame = 0; frame < 60 * 60 && session(g).dialogKind().empty(); ++frame) {
        const int before = session(g).score();
        eng::Headless::step();
        if (session(g).resultShown() && (counts.empty() || counts.back() != session(g).left()))
            counts.push_back(session(g).left());
        if (g->rulesState().beamsFlying > 0 && jump == 0) {
            scoreBefore = before;
            jump = session(g).score() - before;
            baseLines = lineBlasters(h);
        }
        if (session(g).left() == 1 && linesAtOne < 0) linesAtOne = lineBlasters(h);
        if (g->rulesState().beamsFlying > 0 && counterOf(g)->getScale() != 1.0f) pulsed = true;
    }
    EXPECT_EQ(session(g).dialogKind(), "won");
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(jump, 960);
    EXPECT_GE(scoreBefore, 0);
    EXPECT_EQ(linesAtOne, baseLines + 2);
    EXPECT_FALSE(pulsed);
    EXPECT_EQ(g->rulesState().beamsFlying, 0);
    EXPECT_EQ(lineBlasters(h), 0);  // the new line pieces have fired

    TiXmlElement* record = OverallSituation::getInstance()->getLevelRecord(11);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::atoi(record->Attribute("bestscore")), session(g).score());
    EXPECT_EQ(std::atoi(record->Attribute("star")), session(g).stars());
    EXPECT_STREQ(OverallSituation::getInstance()->getLevelRecord(12)->Attribute("isUnlock"), "true");
}

// The bonus reseeds from the clock; with the clock fixed, two runs pick the
// same fruits and end on the same board and score.
TEST(LevelEnd, BonusIsTheSameOnEveryRun) {
    eng::setLogQuiet(true);
    std::vector<std::pair<int, std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        LevelHarness h;
        ASSERT_TRUE(h.start(rulesOptions("bonus_again", fruitGoal(6), 11, kTwoMoveLayout))) << h.error();
        h.scene()->goalReached = true;
        h.drag(0, 1, 1, 1);
        ASSERT_EQ(dialogAfter(h), "won");
        runs.emplace_back(h.session().score(), h.boardString());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GE(runs[0].first, 5 * 320);
}

// More moves left than plain fruits on a 3 x 3 board: every fruit turns,
// the rest follow after the refill, and the bonus still ends in the win.
TEST(LevelEnd, BonusEndsWhenMovesOutnumberTheFruits) {
    eng::setLogQuiet(true);
    RulesLevel l = fruitGoal(12);
    l.rows = 3;
    l.cols = 3;
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("bonus_small", l, 11, "0 1 0\n2 0 3\n4 2 1"))) << h.error();
    GameScene* g = h.scene();
    g->goalReached = true;
    h.drag(0, 1, 1, 1);
    int mostBeams = 0;
    for (int frame = 0; frame < 60 * 120 && session(g).dialogKind().empty(); ++frame) {
        eng::Headless::step();
        mostBeams = std::max(mostBeams, g->rulesState().beamsFlying);
    }
    EXPECT_EQ(session(g).dialogKind(), "won");
    EXPECT_EQ(mostBeams, 9);
    EXPECT_EQ(session(g).left(), 0);
}

// With three colours (level 38's) the refill deals lines on nearly every
// pass, and the bonus fires the specials those cascades make, round after
// round: the board stayed locked for 52 to 64 s after the banner. Its
// cascades are bounded, so the win dialog follows within seconds.
TEST(LevelEnd, BonusCascadesAreBoundedWithFewColours) {
    eng::setLogQuiet(true);
    RulesLevel l = fruitGoal(10);
    l.rows = 8;
    l.cols = 8;
    std::string layout = "0 1 0 ? ? ? ? ?\n? 0 ? ? ? ? ? ?\n";
    for (int row = 2; row < 8; ++row) layout += "? ? ? ? ? ? ? ?\n";
    for (double clock : {1.0, 2.0, 3.0}) {
        LevelHarness::Options o = rulesOptions("bonus_few_colours", l, 38, layout.c_str());
        o.clockStart = clock;
        LevelHarness h;
        ASSERT_TRUE(h.start(o)) << h.error();
        GameScene* g = h.scene();
        ASSERT_EQ(g->colourCount, 3);
        g->goalReached = true;
        h.drag(0, 1, 1, 1);
        int frames = 0, banner = -1;
        for (; frames < 60 * 120 && session(g).dialogKind().empty(); ++frames) {
            eng::Headless::step();
            if (session(g).resultShown() && banner < 0) banner = frames;
        }
        EXPECT_EQ(session(g).dialogKind(), "won") << "clock " << clock;
        EXPECT_LT(frames - banner, 60 * 20)
            << "clock " << clock << ": the end ran for " << (frames - banner) / 60 << " s";
    }
}

// A winning move keeps touches locked from its swap until the win dialog:
// its own cascade, the banner and the bonus together stay within the bound
// validate holds every move to (1,200 frames). With three or four colours the
// winning move's cascade alone can run for 15 s; past the point where the
// end no longer fits, the cascades left find no new line.
TEST(LevelEnd, AWinGivesTouchesBackWithinTheMoveBound) {
    eng::setLogQuiet(true);
    RulesLevel l = fruitGoal(10);
    l.rows = 8;
    l.cols = 8;
    std::string layout = "0 1 0 ? ? ? ? ?\n? 0 ? ? ? ? ? ?\n";
    for (int row = 2; row < 8; ++row) layout += "? ? ? ? ? ? ? ?\n";
    struct Case {
        int level;  // 38 deals three colours, 52 four
        double clock;
    } cases[] = {{38, 1}, {38, 2}, {38, 3}, {38, 4}, {52, 1}, {52, 2}};  // 38, clock 3: 1,352 frames before
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " clock " << c.clock);
        LevelHarness::Options o = rulesOptions("win_bound", l, c.level, layout.c_str());
        o.clockStart = c.clock;
        LevelHarness h;
        ASSERT_TRUE(h.start(o)) << h.error();
        GameScene* g = h.scene();
        g->goalReached = true;
        h.drag(0, 1, 1, 1);
        int frames = 0;
        for (; frames < 60 * 120 && session(g).dialogKind().empty(); ++frames) eng::Headless::step();
        EXPECT_EQ(session(g).dialogKind(), "won");
        EXPECT_LE(frames, 1200);
    }
}

// In a level that counts seconds, the seconds left at the win are the
// bonus: each beam uses one, and the win dialog follows.
TEST(LevelEnd, TimedBonusUsesTheSecondsLeft) {
    eng::setLogQuiet(true);
    RulesLevel l = fruitGoal(5);
    l.continal = "1";
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("bonus_timed", l, 11, kTwoMoveLayout))) << h.error();
    GameScene* g = h.scene();
    g->goalReached = true;
    h.drag(0, 1, 1, 1);
    int seconds = -1, mostBeams = 0;
    for (int frame = 0; frame < 60 * 60 && session(g).dialogKind().empty(); ++frame) {
        eng::Headless::step();
        if (session(g).resultShown() && seconds < 0) seconds = session(g).left();
        mostBeams = std::max(mostBeams, g->rulesState().beamsFlying);
    }
    EXPECT_EQ(session(g).dialogKind(), "won");
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(mostBeams, seconds);
    EXPECT_EQ(session(g).left(), 0);
}

TEST(LevelEnd, MovesAndFiveMore) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("five_more", fruitGoal(1)))) << h.error();
    GameScene* g = h.scene();
    g->downStep(true);
    EXPECT_EQ(session(g).left(), 0);
    EXPECT_TRUE(session(g).over());
    g->downStep(false);  // nothing below 0
    EXPECT_EQ(session(g).left(), 0);

    g->setOver(false);
    g->add5Step();
    EXPECT_EQ(session(g).left(), 5);
    EXPECT_EQ(counterOf(g)->getLastNum(), 5);
    eng::Headless::stepSeconds(0.2f);
    EXPECT_GT(counterOf(g)->getScale(), 1.1f);  // the pulse
    eng::Headless::stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(counterOf(g)->getScale(), 1.0f);

    // The five-more prop's flight: five more unless the level is decided.
    struct Case {
        bool goalReached, over;
        int after;
    };
    for (const Case& c : {Case{false, false, 10}, Case{true, false, 5}, Case{false, true, 5}}) {
        g->setStepTime(5);
        g->goalReached = c.goalReached;
        g->setOver(c.over);
        g->touchLocked = g->propArmed = g->propTouchTaken = true;
        eng::Sprite* prop = eng::Sprite::create();
        g->addChild(prop);
        g->fiveMoreEffect(prop);
        EXPECT_EQ(session(g).left(), c.after);
        EXPECT_EQ(prop->getParent(), nullptr);
        EXPECT_FALSE(session(g).touchLocked() || session(g).propArmed() || g->propTouchTaken);
    }

    // A level that counts seconds uses no moves.
    RulesLevel timed;
    timed.continal = "1";
    LevelHarness t;
    h.stop();
    ASSERT_TRUE(t.start(rulesOptions("timed_moves", timed))) << t.error();
    const int seconds = t.session().left();
    t.scene()->downStep(false);
    EXPECT_EQ(t.session().left(), seconds);
}

TEST(LevelEnd, WinIsRecordedOnlyWhenItBeatsTheBest) {
    eng::setLogQuiet(true);
    struct Case {
        int level, score, best, stars;
        bool written;
    };
    const Case cases[] = {
        {11, 5000, 3000, 2, true},
        {11, 3000, 3000, 3, false},
        {11, 100, 3000, 1, false},
        {150, 9000, 0, 3, true},  // the last level unlocks nothing after it
    };
    auto print = [](const TiXmlNode* n) {
        TiXmlPrinter out;
        n->Accept(&out);
        return std::string(out.CStr());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " score " << c.score);
        LevelHarness h;
        ASSERT_TRUE(h.start(rulesOptions("record", RulesLevel{}, c.level))) << h.error();
        GameScene* g = h.scene();
        OverallSituation* p = OverallSituation::getInstance();
        TiXmlElement* record = p->getLevelRecord(c.level);
        ASSERT_NE(record, nullptr);
        const std::string profileBefore = print(p->getXML());
        // What a win may change: its own record, the next level and that level's group.
        struct Touched {
            TiXmlElement* element;
            const char* attribute;
            std::string before;
        };
        std::vector<Touched> touched = {{record, "bestscore", ""}, {record, "star", ""}};
        if (c.level < 150) {
            touched.push_back({p->getLevelRecord(c.level + 1), "isUnlock", ""});
            touched.push_back({p->getGroupRecord(levelGroupOf(c.level + 1)), "isUnlock", ""});
        }
        for (Touched& t : touched) {
            ASSERT_NE(t.element, nullptr);
            t.before = t.element->Attribute(t.attribute) ? t.element->Attribute(t.attribute) : "";
        }
        g->score = c.score;
        g->bestScore = c.best;
        g->starCount = c.stars;
        g->saveScore();
        EXPECT_EQ(record->Attribute("bestscore"), c.written ? std::to_string(c.score) : touched[0].before);
        EXPECT_EQ(record->Attribute("star"), c.written ? std::to_string(c.stars) : touched[1].before);
        if (c.level < 150) {
            EXPECT_STREQ(p->getLevelRecord(c.level + 1)->Attribute("isUnlock"), c.written ? "true" : "false");
        }
        // Nothing else in the profile moved.
        for (const Touched& t : touched) t.element->SetAttribute(t.attribute, t.before);
        EXPECT_EQ(print(p->getXML()), profileBefore);
    }
}

}  // namespace
