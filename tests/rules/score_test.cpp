// Score and stars: what pieces are worth, the floating pictures, the praise
// for a big move, the score bar and the star markers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "rules/StarThresholds.h"
#include "rules/hud_levels.h"

namespace {

// Gives "" for a null node, a node that is not a sprite and a sprite with no frame, since
// dynamic_cast of null is null. Callers can therefore pass a getChildByTag result straight in: a
// missing marker shows up as a failed name comparison and not as a crash.
std::string frameOf(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
}

// Children of a node whose frame name starts with the prefix.
std::vector<eng::Sprite*> withFrame(eng::Node* parent, const std::string& prefix) {
    // A null parent gives an empty list, so an empty result means either no match or no parent.
    std::vector<eng::Sprite*> out;
    if (!parent) return out;
    for (eng::Node* n : parent->getChildren()) {
        // rfind with position 0 only tests the start of the name. The prefix must not be empty:
        // frameOf gives "" for nodes that are not sprites, and "" would match them. With a
        // non-empty prefix a match proves frameOf's dynamic_cast succeeded, which is what makes
        // the static_cast valid.
        if (frameOf(n).rfind(prefix, 0) == 0) out.push_back(static_cast<eng::Sprite*>(n));
    }
    return out;
}

// Null when the running backend is not the silent one. The tests below use the result unchecked,
// so they depend on the silent backend being the one in place.
eng::SilentAudioBackend* audio() {
    return dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
}

// Row 0 holds the specials: two line pieces, a bomb at (0, 2), the universal piece at (0, 3), then
// a plain 3. No three equal numbers stand side by side in a row or column, so the board starts
// with no line to clear.
const char* kSpecialsLayout =
    "0H 1V 2B U 3\n"
    "4 0 2 3 4\n"
    "1 2 3 4 1\n"
    "2 3 4 1 2\n"
    "3 4 1 2 3";

TEST(Score, WorthOfACell) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("worth", RulesLevel{}, 11, kSpecialsLayout))) << h.error();
    GameScene* g = h.scene();
    // The worth follows the mark a special carries while it stays on the
    // board (just made, or a bomb after its first blast).
    for (int col = 0; col < 4; ++col) h.pieceAt(0, col)->setSpecial(true);
    struct Case {
        int row, col;
        bool fromClearing;
        int worth;
    };
    // The last flag matters for a plain fruit: the 4 at (1, 0) is worth 30 with fromClearing and
    // 90 without. Each special is asked with one value of the flag only: 320 for either line
    // piece, 450 for the bomb, 650 for the universal piece.
    const Case cases[] = {
        {0, 0, false, 320}, {0, 1, true, 320}, {0, 2, false, 450}, {0, 3, true, 650},
        {1, 0, true, 30},   {1, 0, false, 90}, {0, 4, false, 90},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g->getBackScore(c.row, c.col, c.fromClearing), c.worth) << c.row << "," << c.col;
    }
    // An empty cell is worth 90.
    SpriteEx* p = h.pieceAt(2, 2);
    // The cell becomes empty once its piece leaves the board. The query after it passes
    // fromClearing as true, which would give 30 for a plain fruit, so a 90 cannot come from the
    // fruit that stood here. The pointer is not used again after the removal.
    p->removeFromParent();
    EXPECT_EQ(g->getBackScore(2, 2, true), 90);
}

TEST(Score, FloatingPicturesRiseAndGo) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("float", RulesLevel{}))) << h.error();
    GameScene* g = h.scene();
    for (int value : {30, 90, 200, 320, 450, 650}) {
        g->scoreAction(value, eng::Vec2(100, 200));
        // The underscore after the number closes it off, so that a prefix for 30 cannot also match
        // a longer number beginning with 30.
        const auto shown = withFrame(g->boardBatch, "score_" + std::to_string(value) + "_");
        ASSERT_EQ(shown.size(), 1u) << value;
        const std::string name = frameOf(shown[0]);
        // The character just before a four-character extension: in "score_30_2.png" it is the '2'.
        // The picture comes in variants 1 to 3, and the test accepts any of them.
        const char n = name[name.size() - 5];
        EXPECT_TRUE(n >= '1' && n <= '3') << name;
        EXPECT_EQ(shown[0]->getLocalZOrder(), 7);
        EXPECT_EQ(shown[0]->getPosition(), eng::Vec2(100, 200));
    }
    // 100 and 500 have no picture of their own. No time passes between the calls, so the six
    // pictures from the loop are still up and the count must stay at 6.
    g->scoreAction(100, eng::Vec2(1, 1));
    g->scoreAction(500, eng::Vec2(1, 1));
    EXPECT_EQ(withFrame(g->boardBatch, "score_").size(), 6u);
    eng::Headless::stepSeconds(0.95f);
    EXPECT_TRUE(withFrame(g->boardBatch, "score_").empty());
}

TEST(Score, PraiseForABigMove) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("praise", RulesLevel{}))) << h.error();
    GameScene* g = h.scene();
    struct Case {
        int points;
        const char* picture;  // "" : no praise
        const char* cue;
    };
    // Each limit is tested from both sides: 299 and 300, 599 and 600, 899 and 900.
    const Case cases[] = {
        {0, "", ""},
        {299, "", ""},
        {300, "koo.png", "sound/023.mp3"},
        {599, "koo.png", "sound/023.mp3"},
        {600, "zhenpang.png", "sound/021.mp3"},
        {899, "zhenpang.png", "sound/021.mp3"},
        {900, "buqi.png", "sound/022.mp3"},
        {5000, "buqi.png", "sound/022.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Empties the log so that it holds this row's cue alone when it is compared below.
        audio()->playedEffects.clear();
        // Any value other than 0 would show the reset. 1234 also shows that the praise follows the
        // argument: with 0 points there must be no cue, though 1234 itself would earn the highest
        // praise.
        g->stepScore = 1234;
        g->dealScoreStepEvery(c.points);
        EXPECT_EQ(g->stepScore, 0);
        eng::Node* batch = g->getChildByTag(-114);
        // "-" stands in for an empty picture name, because an empty prefix would match every
        // child. Rows without praise are then judged by the empty cue log.
        const auto shown = withFrame(batch, c.picture[0] ? c.picture : "-");
        if (!c.picture[0]) {
            EXPECT_TRUE(audio()->playedEffects.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getPosition(), eng::Vec2(240, 720 * 0.7f));
        // No frame has run yet, so the picture is still fully transparent at the start of its
        // fade.
        EXPECT_EQ(shown[0]->getOpacity(), 0);
        EXPECT_EQ(audio()->playedEffects, std::vector<std::string>{c.cue});
        // Long enough for the praise to remove itself. Neighbouring rows share a picture, such as
        // 300 and 599 with koo.png, so one left over could be counted in the next row.
        eng::Headless::stepSeconds(0.95f);
        EXPECT_TRUE(withFrame(batch, c.picture).empty());
    }

    // A praise still rising when the next comes gives way: never two at once.
    g->dealScoreStepEvery(300);
    eng::Headless::stepSeconds(0.3f);
    g->dealScoreStepEvery(900);
    // Now 0.45 s after the first praise and 0.15 s after the second: the older picture must be
    // gone while the newer one is still up.
    eng::Headless::stepSeconds(0.15f);
    eng::Node* batch = g->getChildByTag(-114);
    EXPECT_TRUE(withFrame(batch, "koo.png").empty());
    EXPECT_EQ(withFrame(batch, "buqi.png").size(), 1u);
}

// Every award goes to the level score; only the move's own clearing counts
// toward its praise: not ice under a match, a juice box or the win's bonus.
TEST(Score, AwardsCountTowardTheMoveByReason) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("reasons", RulesLevel{}, 11, kSpecialsLayout))) << h.error();
    GameScene* g = h.scene();
    const struct {
        ScoreReason reason;
        bool countsTowardMove;
    } cases[] = {
        {ScoreReason::Match, true},          {ScoreReason::PieceCleared, true},
        {ScoreReason::EffectHit, true},      {ScoreReason::BoxBroken, true},
        {ScoreReason::NetFreed, true},       {ScoreReason::IceUnderEffect, true},
        {ScoreReason::IceUnderMatch, false}, {ScoreReason::JuiceBoxArrived, false},
        {ScoreReason::LeftoverMove, false},
    };
    for (const auto& c : cases) {
        // Both totals carry over from one reason to the next, so each award is measured against
        // values read just before it. Over the nine rows the score grows by 1800 and stepScore by
        // 1200, as six of the reasons count toward the move.
        const int score = session(g).score(), step = g->stepScore;
        g->addScore(200, c.reason);
        EXPECT_EQ(session(g).score(), score + 200) << int(c.reason);
        EXPECT_EQ(g->stepScore, step + (c.countsTowardMove ? 200 : 0)) << int(c.reason);
    }
}

TEST(Score, EffectMarksAndShowsSpecials) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("marks", RulesLevel{}, 11, kSpecialsLayout))) << h.error();
    GameScene* g = h.scene();
    const int score = session(g).score();
    h.pieceAt(0, 2)->setSpecial(true);
    // A cell's tag is its column plus its row times maxCol. With five columns the bomb at (0, 2)
    // is 2 and the fruit at (1, 0) is 5.
    g->setScoreShow(2 + 0 * g->maxCol);  // the bomb
    g->setScoreShow(0 + 1 * g->maxCol);  // a plain fruit
    EXPECT_TRUE(h.pieceAt(0, 2)->getspecialRemove());
    EXPECT_TRUE(h.pieceAt(1, 0)->getspecialRemove());
    const auto shown = withFrame(g->boardBatch, "score_30_");
    // Both pieces get the mark, but only the bomb, flagged as special above, gets a picture.
    ASSERT_EQ(shown.size(), 1u);
    // Cells are 52 wide and 26 reaches the middle, so column 2 lies 130 to the right of the
    // origin. The y of row 0 is the origin itself, with no half cell added.
    EXPECT_EQ(shown[0]->getPosition(), eng::Vec2(g->boardOriginX + 2 * 52 + 26, g->boardOriginY));
    EXPECT_EQ(session(g).score(), score);  // marks award nothing

    // Off the board nothing is marked or shown: -3, and -194, whose obstacle
    // look-up (tag + 200) would land on the piece of cell 6.
    auto marked = [g] {
        // Counts over the whole batch and not at one cell, so a mark landing on the wrong piece is
        // noticed too. Children that are not pieces fail the cast and add 0.
        int n = 0;
        for (eng::Node* child : g->boardBatch->getChildren()) {
            auto* s = dynamic_cast<SpriteEx*>(child);
            n += s && s->getspecialRemove();
        }
        return n;
    };
    const int marks = marked();
    // -194 + 200 is 6, which with five columns is the piece at (1, 1). That piece is unmarked so
    // far, so a wrong look-up would raise the count.
    for (int tag : {-3, 6 - 200}) {
        g->setScoreShow(tag);
        EXPECT_EQ(marked(), marks) << tag;
        EXPECT_EQ(withFrame(g->boardBatch, "score_").size(), 1u) << tag;
    }
    EXPECT_EQ(session(g).score(), score);
}

TEST(Stars, ThresholdTable) {
    // The level design's table, five levels a row, each "one/two/three".
    const char* const kDesign[] = {
        "1200/2000/3000; 1200/2000/3000; 1200/1800/3000; 1800/3000/5000; 2000/3000/6000",             // 1-5
        "2000/3000/4500; 2000/3000/5000; 3000/4500/6000; 3000/5000/7000; 3000/5500/9000",             // 6-10
        "4000/6400/9000; 4000/6000/10000; 4000/6500/9000; 3000/5000/9000; 4000/10000/16000",          // 11-15
        "8000/12000/22000; 5400/7000/10000; 5000/10000/16000; 3000/7000/11000; 5000/10000/13000",     // 16-20
        "4000/7500/22000; 3000/6000/13000; 8000/16000/30000; 5000/12000/26000; 5000/13000/25000",     // 21-25
        "6000/12000/28000; 6000/15000/30000; 6000/12000/28000; 6000/12000/24000; 7000/12000/20000",   // 26-30
        "5600/10800/24000; 9000/20000/28000; 6000/13000/29000; 7000/14000/28000; 12000/15000/18000",  // 31-35
        "8000/16000/30000; 8000/20000/26000; 18000/30000/50000; 9000/18000/32000; 6000/12000/24000",  // 36-40
        "6000/12000/20000; 9000/18000/28000; 16000/20000/33000; 18000/28000/38000; 20000/28000/32000",  // 41-45
        "9000/18000/28000; 5000/15000/20000; 18000/28000/38000; 8000/30000/45000; 5000/15000/26000",  // 46-50
        "10000/20000/28000; 6000/12000/22000; 8000/20000/32000; 10000/20000/32000; 9000/18000/34000",  // 51-55
        "6000/12000/18000; 11000/23000/30000; 20000/36000/50000; 18000/30000/45000; 11000/18000/23000",  // 56-60
        "14000/22000/40000; 10000/18000/30000; 9000/18000/28000; 10000/28000/33000; 9000/20000/36000",  // 61-65
        "7000/12000/19000; 12000/17000/20000; 6000/15000/20000; 8000/20000/28000; 9000/18000/22000",  // 66-70
        "6000/14000/24000; 6000/16000/32000; 7000/14000/20000; 8000/18000/29000; 9000/20000/38000",   // 71-75
        "8000/12000/14000; 9000/18000/28000; 5000/14000/22000; 5000/14000/26000; 6000/16000/22000",   // 76-80
        "6000/12000/30000; 6000/12000/30000; 6000/12000/30000; 6000/12000/30000; 6000/12000/30000",   // 81-85
        "6000/18000/30000; 6000/18000/30000; 6000/18000/30000; 6000/18000/30000; 6000/18000/30000",   // 86-90
        "6000/18000/30000; 6000/18000/30000; 6000/18000/30000; 6000/18000/30000; 6800/18000/32000",   // 91-95
        "8000/16000/33000; 8200/18000/28000; 8200/16000/29200; 7600/18000/30880; 8000/15480/32880",  // 96-100
        "4200/4600/6800; 4200/4600/6800; 4200/4600/6400; 4200/4600/6800; 3800/3920/6200",  // 101-105
        "3600/4200/4880; 3800/3920/6200; 3800/3920/6200; 3440/3920/4460; 4200/4600/6800",  // 106-110
        "3800/3920/4800; 3800/3920/4800; 3600/4200/4880; 3200/3700/4180; 4200/4600/6400",  // 111-115
        "3600/4200/4880; 3200/3700/4180; 4200/4600/6800; 3440/3920/4460; 4200/4600/6800",  // 116-120
        "3800/3920/4800; 3800/3920/4800; 3800/3920/4800; 4200/4600/4800; 3600/4200/4880",  // 121-125
        "3600/4200/4880; 3200/3700/4180; 4200/4600/6800; 4200/4600/6400; 3800/3920/4800",  // 126-130
        "3600/4200/4880; 3800/3920/4800; 3600/4200/6880; 4200/4620/4880; 3600/4200/4880",  // 131-135
        "3600/4200/4880; 4200/4600/4880; 4200/4600/6400; 3800/3920/4800; 3800/3920/4800",  // 136-140
        "3800/3920/4800; 3200/3700/4180; 3600/4200/4880; 4200/4600/6400; 3600/4200/4880",  // 141-145
        "3200/3700/4180; 3600/4200/4880; 4200/4600/6400; 3600/4200/4880; 3600/4200/4880",  // 146-150
    };
    // Runs on across the rows, so a row's place in the table decides which levels it describes.
    int level = 0;
    for (const char* row : kDesign) {
        std::istringstream in(row);
        StarThresholds want;
        char slash1 = 0, slash2 = 0, sep = ';';
        // sep starts as ';' to let the first entry in. After the fifth entry there is no separator
        // left to read, and setting sep to 0 ends the row. A row with fewer entries also ends
        // there, and leaves the final count short of 150.
        for (int i = 0; i < 5 && sep == ';'; ++i) {
            ASSERT_TRUE(in >> want.one >> slash1 >> want.two >> slash2 >> want.three) << row;
            // Reading into a char takes whatever comes next, so a mistyped slash has to be caught
            // here.
            ASSERT_EQ(std::string() + slash1 + slash2, "//") << row;
            ++level;
            const StarThresholds t = starThresholdsFor(level);
            EXPECT_EQ(t.one, want.one) << "level " << level;
            EXPECT_EQ(t.two, want.two) << "level " << level;
            EXPECT_EQ(t.three, want.three) << "level " << level;
            if (!(in >> sep)) sep = 0;
        }
    }
    // Without this count a shortened table would pass, having compared fewer levels.
    ASSERT_EQ(level, 150);
    // 0 and 151 are the nearest levels outside the table on either side.
    for (int outside : {0, 151, -7}) {
        const StarThresholds t = starThresholdsFor(outside);
        EXPECT_EQ(t.one + t.two + t.three, 0) << outside;
    }
}

TEST(Stars, BarAndMarkersFollowTheScore) {
    eng::setLogQuiet(true);
    LevelHarness h;
    // Level 109 has the thresholds 3440/3920/4460, which the numbers below are built on.
    ASSERT_TRUE(h.start(rulesOptions("stars", RulesLevel{}, 109))) << h.error();
    GameScene* g = h.scene();
    ASSERT_EQ(g->starScore1, 3440);
    ASSERT_EQ(g->starScore3, 4460);
    eng::Node* bar = g->topBar();
    auto* fill = dynamic_cast<eng::ProgressTimer*>(bar->getChildByTag(-604));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(bar->getChildByTag(-605), nullptr);
    const float x0 = bar->getContentSize().width * 0.15f;
    const float fillWidth = fill->getSprite()->getContentSize().width;
    const int thresholds[3] = {3440, 3920, 4460};
    for (int k = 0; k < 3; ++k) {
        eng::Node* marker = bar->getChildByTag(-606 - k);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(frameOf(marker), "Star2.png");
        // The fill begins at 15% of the bar's width, and a full fill stands for the three-star
        // score. The first marker is thus at 3440 / 4460, about 77% of the fill, and the third
        // exactly at its right end.
        EXPECT_NEAR(marker->getPositionX(), x0 + float(thresholds[k]) / 4460.0f * fillWidth, 0.01f);
    }

    // Half of 4460, hence 50%, and still below the first star at 3440.
    g->score = 2230;
    g->updatePropAndStar();
    // The fill moves to its new value by an action, so time must pass before the percentage is
    // read.
    eng::Headless::stepSeconds(0.2f);
    EXPECT_NEAR(fill->getPercentage(), 50.0f, 0.01f);
    EXPECT_EQ(session(g).stars(), 0);

    // Two thresholds in one move: both markers light in the same update.
    g->score = 4000;
    // 4000 passes 3440 and 3920 but not 4460. The markers are read with no step in between, so
    // they must change inside the call.
    g->updatePropAndStar();
    EXPECT_EQ(session(g).stars(), 2);
    EXPECT_EQ(frameOf(bar->getChildByTag(-606)), "Star1.png");
    EXPECT_EQ(frameOf(bar->getChildByTag(-607)), "Star1.png");
    EXPECT_EQ(frameOf(bar->getChildByTag(-608)), "Star2.png");
    // Each lit star plays its burst on the bar, at its marker.
    ASSERT_NE(bar->getChildByTag(20000), nullptr);
    EXPECT_EQ(bar->getChildByTag(20000)->getPosition(), bar->getChildByTag(-606)->getPosition());
    EXPECT_NE(bar->getChildByTag(20001), nullptr);
    // Bursts are tagged 20000 plus the star's index, and the third star has not been earned.
    EXPECT_EQ(bar->getChildByTag(20002), nullptr);

    // Past the three-star score the bar is driven full once and stays full.
    g->score = 9000;
    // 9000 / 4460 would be about 202%, so the fill has to stop at 100.
    g->updatePropAndStar();
    eng::Headless::stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(fill->getPercentage(), 100.0f);
    EXPECT_TRUE(g->barFilled);
    EXPECT_EQ(session(g).stars(), 3);
    g->score = 9500;
    g->updatePropAndStar();
    // Checked before any step, while an action started by this second update would still be
    // running.
    EXPECT_EQ(fill->getNumberOfRunningActions(), 0u);
    eng::Headless::stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(fill->getPercentage(), 100.0f);
    EXPECT_EQ(session(g).stars(), 3);
}

// A move through touches: the bar shows the points the move scored.
TEST(Stars, AMoveFillsTheBar) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(rulesOptions("bar_move", RulesLevel{}, 11, kOneMoveLayout))) << h.error();
    GameScene* g = h.scene();
    h.drag(0, 1, 1, 1);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    // With a score of 0 the bar check below would hold even if nothing had been scored.
    ASSERT_GT(session(g).score(), 0);
    auto* fill = dynamic_cast<eng::ProgressTimer*>(g->topBar()->getChildByTag(-604));
    // Holds while the score is at most starScore3, since the bar stops at 100. Level 11 has 9000
    // there, so 90 points would fill 1%.
    EXPECT_NEAR(fill->getPercentage(), float(session(g).score()) / float(g->starScore3) * 100.0f, 0.01f);
    // The move's own points are back to 0 once it has ended, so the next move's praise starts from
    // nothing.
    EXPECT_EQ(g->stepScore, 0);
}

}  // namespace
