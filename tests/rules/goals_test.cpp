// Level goals: reading the goal element, the head-up row and the start
// banner, counting as real moves are played through touches, and the
// juice boxes' choosing and arrival.
#include <algorithm>

#include "board/BoardHelpers.h"
#include "board/Tags.h"
#include "kit/SessionView.h"
#include "rules/goals_support.h"

namespace {

// No line anywhere; (0, 2) <-> (0, 3) lines up row 0's three 1s, and the
// centre pair (2, 1) <-> (2, 2) is where the special-goal boards put their
// specials.
std::string board(const std::string& row0, const std::string& a, const std::string& b) {
    return row0 + "\n3 4 5 1 2\n5 " + a + " " + b + " 3 4\n2 3 4 5 1\n4 5 1 2 3";
}
const std::string kRow0 = "1 1 2 1 5";
const Swap kCentre{2, 1, 2, 2}, kTop{0, 2, 0, 3};

// The level's end: steps until a level dialog opens (two minutes at most)
// and names it.
std::string playOut(LevelHarness& h) {
    GameScene* g = h.scene();
    eng::Headless::stepUntil([g] { return !session(g).dialogKind().empty(); }, 60 * 120);
    return session(g).dialogKind();
}

std::vector<std::string> counts(const GameScene* g) {
    std::vector<std::string> v;
    for (int c : session(g).goalCounts()) v.push_back(std::to_string(c));
    return v;
}

// ----- reading the goal element -----

TEST(GoalReading, SlotsIconsAndBannerComeFromTheGoalElement) {
    eng::setLogQuiet(true);
    struct Case {
        const char* kind;
        std::string element;
        std::vector<int> counts;  // the six slots
        std::vector<std::string> icons;
        const char* banner;
    };
    const std::vector<int> none{-1, -1, -1, -1, -1, -1};
    const std::vector<std::string> noIcons(6);
    const Case cases[] = {
        {"CleanFruit",
         "<CleanFruit fruit0=\"20\" fruit1=\"15\" />",
         {20, -1, -1, -1, -1, -1},
         {"Contion_fruit0.png", "", "", "", "", ""},
         "gamescene/GameStart_1.png"},
        {"CleanFruit",
         "<CleanFruit fruit1=\"15\" />",
         {-1, 15, -1, -1, -1, -1},
         {"", "Contion_fruit1.png", "", "", "", ""},
         "gamescene/GameStart_1.png"},
        {"CleanFruit",
         "<CleanFruit fruit1=\"15\" fruit4=\"\" />",
         {-1, 15, -1, -1, -1, -1},
         {"", "Contion_fruit1.png", "", "", "", ""},
         "gamescene/GameStart_1.png"},
        {"CleanFruit",
         "<CleanFruit fruit1=\"15\" fruit3=\"7\" fruit5=\"9\" />",
         {-1, -1, -1, 7, -1, 9},
         {"", "", "", "Contion_fruit3.png", "", "Contion_fruit5.png"},
         "gamescene/GameStart_1.png"},
        {"CleanFruit",
         "<CleanFruit fruit0=\"-3\" fruit2=\"4\" />",
         {-1, -1, 4, -1, -1, -1},
         {"", "", "Contion_fruit2.png", "", "", ""},
         "gamescene/GameStart_1.png"},
        {"JuiceBox",
         "<JuiceBox JuiceBox1=\"2\" JuiceBox2=\"\" />",
         {2, -1, -1, -1, -1, -1},
         {"Contion_jok1.png", "", "", "", "", ""},
         "gamescene/GameStart_4.png"},
        {"JuiceBox",
         "<JuiceBox JuiceBox2=\"3\" />",
         {-1, 3, -1, -1, -1, -1},
         {"", "Contion_jok2.png", "", "", "", ""},
         "gamescene/GameStart_4.png"},
        // The fixture board below has three thickness-1 and one thickness-2 ice cells.
        {"CleanIce",
         "<CleanIce>true</CleanIce>",
         {3, 1, -1, -1, -1, -1},
         {"Contion_ice1.png", "Contion_ice2.png", "", "", "", ""},
         "gamescene/GameStart_2.png"},
        {"CleanIce", "<CleanIce>false</CleanIce>", none, noIcons, ""},
        {"targetScore",
         "<targetScore>1500</targetScore>",
         {1500, -1, -1, -1, -1, -1},
         {"Contion_score.png", "", "", "", "", ""},
         "gamescene/GameStart_3.png"},
        {"targetScore", "<targetScore></targetScore>", none, noIcons, "gamescene/GameStart_3.png"},
        {"CleanUniversial",
         "<CleanUniversial>2</CleanUniversial>",
         {2, -1, -1, -1, -1, -1},
         {"Contion_universial.png", "", "", "", "", ""},
         "gamescene/GameStart_3.png"},
        {"CleanBothSprintAndUniversial",
         "<CleanBothSprintAndUniversial>4</CleanBothSprintAndUniversial>",
         {4, -1, -1, -1, -1, -1},
         {"Contion_spalishAnduniversial.png", "", "", "", "", ""},
         "gamescene/GameStart_7.png"},
        {"CleanEverything", "<CleanEverything>4</CleanEverything>", none, noIcons, ""},
        {"CleanSprint", "<targetScore>4</targetScore>", none, noIcons, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        GoalLevel l;
        l.kind = c.kind;
        l.goal = c.element;
        l.ice1 = "(4,0)(4,1)(4,2)";
        l.ice2 = "(4,4)";
        LevelHarness h;
        ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("reading", l)))) << h.error();
        GameScene* g = h.scene();
        EXPECT_EQ(g->goalKind, c.kind);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(session(g).goalCount(k), c.counts[k]) << "slot " << k + 1;
            EXPECT_EQ(g->goalIcon[k], c.icons[k]) << "slot " << k + 1;
            // The head-up row has an icon for exactly the slots in use.
            eng::Node* icon = goalIcon(g, k);
            ASSERT_EQ(icon != nullptr, c.counts[k] != -1) << "slot " << k + 1;
            if (!icon) continue;
            EXPECT_EQ(frameOf(icon), c.icons[k]);
            if (c.icons[k] != "Contion_score.png") {
                EXPECT_EQ(shownCount(g, k), std::to_string(c.counts[k]));
            }
        }
        EXPECT_EQ(g->startBannerPicture, c.banner);
        EXPECT_FALSE(session(g).goalReached());
    }
}

// ----- the two rows of icons -----

TEST(GoalRow, HeadUpRowIsCentredAndTheTargetScoreStandsBeside) {
    eng::setLogQuiet(true);
    GoalLevel fruit;
    fruit.kind = "CleanFruit";
    fruit.goal = "<CleanFruit fruit0=\"12\" fruit4=\"30\" />";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("row_fruit", fruit)))) << h.error();
    GameScene* g = h.scene();
    eng::Node* row = goals::goalRow(g);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(dynamic_cast<eng::SpriteBatchNode*>(row), nullptr);
    eng::Node* a = goalIcon(g, 0);
    eng::Node* b = goalIcon(g, 4);
    ASSERT_TRUE(a && b);
    const float w = a->getContentSize().width;
    EXPECT_FLOAT_EQ(a->getPositionX(), 0);
    EXPECT_FLOAT_EQ(b->getPositionX(), w + 6);
    // Centred: the row moved left by half the laid-out width.
    const eng::Size bar = g->topBar()->getContentSize();
    EXPECT_FLOAT_EQ(row->getPositionX(), bar.width * 0.5f - (2 * w + 12) * 0.5f);
    EXPECT_EQ(frameOf(goalLabel(g, 0)), "T1.png");
    EXPECT_EQ(frameOf(goalLabel(g, 4)), "T3.png");
    h.stop();

    GoalLevel target;
    target.goal = "<targetScore>2500</targetScore>";
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("row_score", target)))) << h.error();
    g = h.scene();
    EXPECT_EQ(goalLabel(g, 0), nullptr);  // no count on the score icon
    Language* shown = nullptr;
    for (eng::Node* n : goals::goalRow(g)->getChildren()) {
        if (auto* l = dynamic_cast<Language*>(n)) shown = l;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLastNum(), 2500);
    EXPECT_EQ(frameOf(shown), "Q2.png");
    // The score bar hangs from the same top bar.
    EXPECT_NE(g->topBar()->getChildByTag(-605), nullptr);
}

TEST(GoalRow, StartBannerShowsTheGoalAndTicksWhatIsAlreadyDone) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.kind = "JuiceBox";
    l.goal = "<JuiceBox JuiceBox1=\"0\" JuiceBox2=\"2\" />";
    LevelHarness h;
    LevelHarness::Options o = goalOptions(writeGoalLevel("banner", l));
    o.waitForStart = false;
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    eng::Node* banner = g->getChildByTag(tags::kStartBanner);
    ASSERT_NE(banner, nullptr);
    eng::SpriteBatchNode* icons = nullptr;
    bool picture = false;
    for (eng::Node* n : banner->getChildren()) {
        if (auto* b = dynamic_cast<eng::SpriteBatchNode*>(n))
            icons = b;
        else if (dynamic_cast<eng::Sprite*>(n))
            picture = true;
    }
    EXPECT_TRUE(picture);
    ASSERT_NE(icons, nullptr);
    auto label = [&](int slot) {
        eng::Node* icon = icons->getChildByTag(goals::iconTag(slot));
        return icon ? dynamic_cast<Language*>(icon->getChildByTag(slot)) : nullptr;
    };
    ASSERT_TRUE(label(0) && label(1));
    EXPECT_TRUE(label(0)->getright());
    EXPECT_EQ(frameOf(label(0)), "Contion_right.png");
    EXPECT_FALSE(label(1)->getright());
    EXPECT_EQ(label(1)->getLastNum(), 2);
    // The head-up row shows the digits; the banner leaves when play starts.
    EXPECT_EQ(shownCount(g, 0), "0");
    ASSERT_TRUE(h.driver().waitUntilIdle());
    EXPECT_EQ(g->getChildByTag(tags::kStartBanner), nullptr);
    EXPECT_TRUE(session(g).started());
}

// ----- counting through real moves -----

// Special-piece goals: one swap of the board fires what the goal counts. The
// counting table: pairs count once for their own goal and as their parts
// for the single goals; two universals or two lines count two.
TEST(GoalCounting, SpecialPieceGoalsCountWhatFires) {
    eng::setLogQuiet(true);
    struct Case {
        const char* kind;
        int target;
        std::string layout;
        Swap swap;
        int left;
    };
    const Case cases[] = {
        {"CleanSprint", 1, board("1H 1 2 1 5", "1", "2"), kTop, 0},
        {"CleanBlow", 1, board("1B 1 2 1 5", "1", "2"), kTop, 0},
        {"CleanUniversial", 1, board(kRow0, "U", "0"), kCentre, 0},
        {"CleanBothSprintAndSprint", 1, board(kRow0, "0H", "1V"), kCentre, 0},
        {"CleanBothBlowAndBlow", 1, board(kRow0, "0B", "1B"), kCentre, 0},
        {"CleanBothUniversialAndUniversial", 1, board(kRow0, "U", "U"), kCentre, 0},
        {"CleanBothSprintAndBlow", 1, board(kRow0, "0H", "1B"), kCentre, 0},
        {"CleanBothSprintAndUniversial", 1, board(kRow0, "U", "0H"), kCentre, 0},
        {"CleanBothBlowAndUniversial", 1, board(kRow0, "U", "0B"), kCentre, 0},
        {"CleanSprint", 3, board(kRow0, "0H", "1V"), kCentre, 1},
        {"CleanUniversial", 1, board(kRow0, "U", "U"), kCentre, 0},  // counts two, stops at 0
        {"CleanBlow", 5, board(kRow0, "0B", "1B"), kCentre, 3},
        {"CleanSprint", 5, board(kRow0, "0H", "1B"), kCentre, 4},
        {"CleanBlow", 5, board(kRow0, "0H", "1B"), kCentre, 4},
        {"CleanBlow", 5, board(kRow0, "U", "0B"), kCentre, 4},
        {"CleanUniversial", 5, board(kRow0, "U", "0B"), kCentre, 4},
        {"CleanSprint", 5, board(kRow0, "U", "0H"), kCentre, 4},
        {"CleanBothSprintAndSprint", 2, board(kRow0, "0H", "1B"), kCentre, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.target) + "\n" + c.layout);
        GoalLevel l;
        l.kind = c.kind;
        l.goal = "<" + std::string(c.kind) + ">" + std::to_string(c.target) + "</" + c.kind + ">";
        LevelHarness h;
        ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("special", l), c.layout))) << h.error();
        GameScene* g = h.scene();
        h.drag(c.swap.r1, c.swap.c1, c.swap.r2, c.swap.c2);
        h.stepUntilIdle();
        EXPECT_EQ(session(g).goalCount(0), c.left);
        EXPECT_EQ(shownCount(g, 0), c.left == 0 ? "tick" : std::to_string(c.left));
        EXPECT_EQ(session(g).goalReached(), c.left == 0);
        if (c.left == 0) {
            EXPECT_EQ(playOut(h), "won");
        }
    }
}

// A fruit goal counts each cleared fruit of its colour; a done slot shows
// the tick and keeps it while fruits of its colour keep coming.
TEST(GoalCounting, FruitCountsFallAndTheTickNeverReverts) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.rows = l.cols = 6;
    l.limit = 40;
    l.kind = "CleanFruit";
    l.goal = "<CleanFruit fruit0=\"3\" fruit2=\"12\" />";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("fruit", l)))) << h.error();
    GameScene* g = h.scene();
    // Lines of colour 0 first, then colour 2.
    auto worth = [g](const BoardGrid& grid, const Swap& s) {
        int w = 0;
        for (auto [r, c] : lineCells(grid, s.r1, s.c1))
            w += grid.colour(r, c) == 0 ? 100 : grid.colour(r, c) == 2 ? 10 : 1;
        for (auto [r, c] : lineCells(grid, s.r2, s.c2))
            w += grid.colour(r, c) == 0 ? 100 : grid.colour(r, c) == 2 ? 10 : 1;
        return w;
    };
    std::vector<std::string> shown{shownCount(g, 0) + "/" + shownCount(g, 2)};
    int last0 = 3, last2 = 12;
    bool tickSeen = false;
    for (int move = 0; move < 40 && h.isIdle() && !session(g).goalReached(); ++move) {
        const Swap s = bestSwap(BoardGrid(*g), worth);
        ASSERT_TRUE(s.ok()) << h.boardString();
        h.drag(s.r1, s.c1, s.r2, s.c2);
        h.stepUntilIdle();
        // Counts only fall, never below 0, and the row shows them.
        EXPECT_LE(session(g).goalCount(0), last0);
        EXPECT_LE(session(g).goalCount(2), last2);
        EXPECT_GE(session(g).goalCount(0), 0);
        EXPECT_GE(session(g).goalCount(2), 0);
        last0 = session(g).goalCount(0);
        last2 = session(g).goalCount(2);
        if (tickSeen) {
            EXPECT_EQ(shownCount(g, 0), "tick");
        }
        tickSeen = tickSeen || shownCount(g, 0) == "tick";
        for (int slot : {0, 2}) {
            if (session(g).goalCount(slot) > 0) {
                EXPECT_EQ(shownCount(g, slot), std::to_string(session(g).goalCount(slot)));
            } else {
                EXPECT_EQ(shownCount(g, slot), "tick");
            }
        }
        EXPECT_EQ(session(g).goalReached(), last0 == 0 && last2 == 0);
    }
    EXPECT_TRUE(tickSeen);
    ASSERT_TRUE(session(g).goalReached()) << "counts left " << last0 << "/" << last2;
    EXPECT_EQ(playOut(h), "won");
}

// Shipped levels of each read goal kind played to their end by a player who
// aims at the goal: fruit colours, ice cells, the cells under juice boxes.
TEST(GoalCounting, ShippedLevelsArePlayedToAWin) {
    eng::setLogQuiet(true);
    struct Case {
        int level;
        const char* kind;
    };
    const Case cases[] = {{1, "targetScore"}, {2, "CleanFruit"}, {3, "CleanIce"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelHarness h;
        LevelHarness::Options o;
        o.level = c.level;
        o.clockStart = 7;
        o.keepTutorials = false;  // any move, not only the taught ones
        ASSERT_TRUE(h.start(o)) << h.error();
        GameScene* g = h.scene();
        ASSERT_EQ(g->goalKind, c.kind);
        auto worth = [g](const BoardGrid& grid, const Swap& s) {
            int w = 0;
            for (const Swap* p : {&s}) {
                for (auto cell : {std::pair{p->r1, p->c1}, std::pair{p->r2, p->c2}}) {
                    for (auto [r, col] : lineCells(grid, cell.first, cell.second)) {
                        const std::string& t = grid.t[r][col];
                        int v = 1;
                        if (g->goalKind == "CleanFruit" && session(g).goalCount(grid.colour(r, col)) > 0)
                            v = 20;
                        if (g->goalKind == "CleanIce" && t.find('/') != std::string::npos) v = 20;
                        if (g->goalKind == "JuiceBox") {
                            for (int above = 0; above < r; ++above) {
                                if (grid.t[above][col][0] == 'J') v = 20 + 10 * above;
                            }
                        }
                        w += v;
                    }
                }
            }
            // A box swapped one row down is a box nearer its exit.
            if (s.r2 == s.r1 + 1 && grid.t[s.r2][s.c2][0] == 'J') w += 200 + 10 * s.r2;
            return w;
        };
        const std::vector<int> before = session(g).goalCounts();
        // A target score plays on to the last move.
        const bool toTheEnd = std::string(c.kind) == "targetScore";
        const int moves = playUntil(
            h, [g, toTheEnd] { return !toTheEnd && session(g).goalReached(); }, worth, 60);
        ASSERT_TRUE(session(g).goalReached())
            << "after " << moves << " moves: " << testing::PrintToString(counts(g)) << "\n"
            << h.boardString();
        for (int k = 0; k < 6; ++k) {
            if (before[k] == -1) {
                EXPECT_EQ(session(g).goalCount(k), -1);
            } else if (std::string(c.kind) != "targetScore") {
                EXPECT_EQ(session(g).goalCount(k), 0) << "slot " << k + 1;
            }
        }
        if (std::string(c.kind) == "targetScore") {
            EXPECT_GE(session(g).score(), session(g).goalCount(0));
        }
        EXPECT_EQ(playOut(h), "won");
    }
}

// A target score is met at the end of the move whose score reaches it; the
// level then plays on until the moves are gone.
TEST(GoalCounting, TargetScoreIsMetAtTheEndOfTheMoveThatReachesIt) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.limit = 6;
    l.goal = "<targetScore>150</targetScore>";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("target", l)))) << h.error();
    GameScene* g = h.scene();
    while (h.isIdle() && session(g).score() < 150) {
        const Swap s = bestSwap(BoardGrid(*g), anySwap);
        ASSERT_TRUE(s.ok());
        EXPECT_FALSE(session(g).goalReached());
        h.drag(s.r1, s.c1, s.r2, s.c2);
        h.stepUntilIdle();
    }
    ASSERT_GE(session(g).score(), 150);
    EXPECT_TRUE(session(g).goalReached());
    EXPECT_EQ(shownCount(g, 0), "");  // the target itself never turns into a tick
    playUntil(
        h, [] { return false; }, anySwap);
    EXPECT_EQ(session(g).left(), 0);
    EXPECT_EQ(playOut(h), "won");
}

// Ice of both thicknesses: thin ice counts when a clear on it breaks it,
// thick ice only when its second layer goes.
TEST(GoalCounting, IceCountsWhenItBreaks) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.limit = 40;
    l.kind = "CleanIce";
    l.goal = "<CleanIce>true</CleanIce>";
    l.ice1 = "(4,0)(4,1)";
    l.ice2 = "(4,2)";
    // (3,2) <-> (4,2) lines up 0 0 0 on row 4, over all three ice cells.
    const std::string layout =
        "1 2 3 4 5\n"
        "3 4 5 1 2\n"
        "5 1 2 3 4\n"
        "2 3 0 5 1\n"
        "0 0 1 2 3";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("ice", l), layout))) << h.error();
    GameScene* g = h.scene();
    EXPECT_EQ(counts(g)[0] + "/" + counts(g)[1], "2/1");
    h.drag(3, 2, 4, 2);
    h.stepUntilIdle();
    EXPECT_EQ(session(g).goalCount(0), 0);
    EXPECT_EQ(shownCount(g, 0), "tick");
    EXPECT_EQ(session(g).goalCount(1), 1);  // one layer of two is gone
    EXPECT_EQ(shownCount(g, 1), "1");
    EXPECT_EQ(cellToken(*g, 4, 2).substr(cellToken(*g, 4, 2).find('/')), "/1");
    EXPECT_FALSE(session(g).goalReached());
    auto worth = [](const BoardGrid& grid, const Swap& s) {
        int w = 0;
        for (auto cell : {std::pair{s.r1, s.c1}, std::pair{s.r2, s.c2}}) {
            for (auto [r, c] : lineCells(grid, cell.first, cell.second)) w += (r == 4 && c == 2) ? 50 : 1;
        }
        return w;
    };
    playUntil(
        h, [g] { return session(g).goalReached(); }, worth, 39);
    ASSERT_TRUE(session(g).goalReached()) << testing::PrintToString(counts(g)) << "\n" << h.boardString();
    EXPECT_EQ(shownCount(g, 1), "tick");
    EXPECT_EQ(shownCount(g, 0), "tick");
    EXPECT_EQ(playOut(h), "won");
}

// ----- juice boxes -----

// A box that falls onto its column's exit is collected in that pass: it
// counts, scores 500 and leaves the board, and the box above it follows in
// the next pass; a column marked without an exit keeps its box.
TEST(JuiceBoxes, BoxesOnTheirExitCountScoreAndWin) {
    eng::setLogQuiet(true);
    // 6 x 5, one box of each kind to bring down, column 4 without an exit.
    // (5,1) <-> (5,2) lines up column 2's three 0s under both boxes.
    const std::string layout =
        "1 2 3 4 5\n"
        "3 4 J2 1 2\n"
        "5 1 J1 3 2\n"
        "2 3 0 5 4\n"
        "4 5 0 2 3\n"
        "1 0 2 1 J2";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(fixturePath("rules/goals_juice.xml"), layout))) << h.error();
    GameScene* g = h.scene();
    EXPECT_FALSE(g->continonJuiceBox());  // nothing stands on an exit yet
    EXPECT_EQ(shownCount(g, 0) + "/" + shownCount(g, 1), "1/1");
    const int scoreBefore = session(g).score();
    auto* audio = dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
    ASSERT_NE(audio, nullptr);
    audio->playedEffects.clear();
    h.drag(5, 1, 5, 2);
    h.stepUntilIdle();
    EXPECT_EQ(shownCount(g, 0) + "/" + shownCount(g, 1), "tick/tick");
    EXPECT_EQ(counts(g)[0] + "/" + counts(g)[1], "0/0");
    EXPECT_GE(session(g).score() - scoreBefore, 1000);
    // Each box's 500 goes to the score alone: the three fruits cleared are
    // no big move, so no praise plays (sound/021-023: 600, 900, 300 points).
    for (const char* praise : {"sound/021.mp3", "sound/022.mp3", "sound/023.mp3"}) {
        EXPECT_EQ(std::count(audio->playedEffects.begin(), audio->playedEffects.end(), praise), 0) << praise;
    }
    EXPECT_EQ(cellToken(*g, 5, 4), "J2");
    EXPECT_TRUE(session(g).goalReached());
    EXPECT_EQ(playOut(h), "won");
}

TEST(JuiceBoxes, ChoosingAlternatesAndWaitsForTheBoxOnItsWay) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.kind = "JuiceBox";
    l.goal = "<JuiceBox JuiceBox1=\"3\" JuiceBox2=\"3\" />";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("juice_choose", l)))) << h.error();
    GameScene* g = h.scene();
    std::string picture;
    int type = 0;
    std::vector<int> dropped;
    for (int i = 0; i < 5; ++i) {
        g->juiceBoxPending = false;
        ASSERT_TRUE(g->accoringContionToFruit(picture, type));
        EXPECT_EQ(picture, type == kTypeJuice1 ? "JuiceBox1.png" : "JuiceBox2.png");
        dropped.push_back(type);
    }
    for (std::size_t i = 1; i < dropped.size(); ++i) EXPECT_NE(dropped[i], dropped[i - 1]) << i;

    // A box on its way holds the next one back until 37 ordinary pieces went.
    EXPECT_TRUE(g->juiceBoxPending);
    EXPECT_EQ(g->piecesSinceJuiceBox, 0);
    g->piecesSinceJuiceBox = 36;
    EXPECT_FALSE(g->accoringContionToFruit(picture, type));
    g->piecesSinceJuiceBox = 37;
    EXPECT_TRUE(g->accoringContionToFruit(picture, type));

    // Only the slot still needed is dropped; none once both are done.
    g->juiceBoxPending = false;
    g->goalCount[0] = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(g->accoringContionToFruit(picture, type));
        EXPECT_EQ(type, kTypeJuice2);
        g->juiceBoxPending = false;
    }
    g->goalCount[1] = 0;
    EXPECT_FALSE(g->accoringContionToFruit(picture, type));
    // Other goals never drop boxes.
    g->goal = GoalKind::CleanFruit;
    g->goalCount[0] = 4;
    EXPECT_FALSE(g->accoringContionToFruit(picture, type));
}

}  // namespace
