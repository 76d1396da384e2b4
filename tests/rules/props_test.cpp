// In-level props through touches: the bar and its stock labels, arming,
// the glove, broom, trash and magic wand on the touched cell, five more,
// the shop stand-in for an empty stock, a bought prop, and the pre-level
// props placed when play starts.
#include <algorithm>

#include "board/Button.h"
#include "board/Tags.h"
#include "kit/SessionView.h"
#include "platform/Audio.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"
#include "rules/goals_support.h"
#include "screens/ShopPropLayer.h"

namespace {

enum Bar { kGlove = 1, kBroom = 2, kTrash = 3, kMagic = 4, kFive = 5 };

// No line anywhere; (0, 2) <-> (0, 3) would line up row 0's 1s. Columns are
// closed to new pieces, so what a prop clears stays empty (".").
const char* const kBoard =
    "1 1 2 1 5\n"
    "3 4 5 1 2\n"
    "5 1 2 3 4\n"
    "2 3 4 5 1\n"
    "4 5 1 2 3";

std::string propLevel(const std::string& name, const std::string& boxes = "") {
    GoalLevel l;
    l.goal = "<targetScore>100000</targetScore>";
    l.spawn = "(x,0)(x,1)(x,2)(x,3)(x,4)";
    l.boxes1 = boxes;
    return writeGoalLevel(name, l);
}

OverallSituation* profile() {
    return OverallSituation::getInstance();
}

// A press on a bar button; its callback runs after the 0.2 s press animation.
void press(GameScene* g, int tag) {
    Button* b = props::barButton(g, tag);
    ASSERT_NE(b, nullptr) << "bar button " << tag;
    tapNode(b);
    eng::Headless::stepSeconds(0.3f);
}

ShopPropLayer* shopOn(GameScene* g) {
    return dynamic_cast<ShopPropLayer*>(dialogs::levelDialog(g));
}

// The shop's own close button, then its slide off.
void closeShop(GameScene* g) {
    ShopPropLayer* shop = shopOn(g);
    ASSERT_NE(shop, nullptr);
    tapNode(shop->findButton(ShopPropLayer::kClose));
    eng::Headless::stepSeconds(0.6f);
}

// A touch on a cell with a prop armed, then the prop's animation and the move.
void touchWithProp(LevelHarness& h, int row, int col) {
    h.tap(row, col);
    eng::Headless::stepSeconds(0.6f);
    h.stepUntilIdle();
}

int emptyCells(const GameScene* g) {
    int n = 0;
    for (const std::string& row : boardRows(*g)) {
        std::istringstream in(row);
        std::string t;
        while (in >> t) n += t == ".";
    }
    return n;
}

std::vector<int> barStocks(const GameScene* g) {
    std::vector<int> v;
    for (int tag = 1; tag <= 5; ++tag) {
        Language* l = props::stockLabel(g, tag);
        v.push_back(l ? l->getLastNum() : -1);
    }
    return v;
}

std::vector<int> profileStocks() {
    std::vector<int> v;
    for (int i = 0; i < 5; ++i) v.push_back(getNumFromPropType(i));
    return v;
}

TEST(PropBar, FiveButtonsShowTheirStock) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(propLevel("bar"), kBoard))) << h.error();
    GameScene* g = h.scene();
    const char* pictures[] = {"glove.png", "broom.png", "trash.png", "magic.png", "fivemore.png"};
    for (int tag = 1; tag <= 5; ++tag) {
        Button* b = props::barButton(g, tag);
        ASSERT_NE(b, nullptr) << tag;
        EXPECT_EQ(b->getType(), tag - 1);
        EXPECT_EQ(frameOf(b), pictures[tag - 1]);
    }
    EXPECT_EQ(barStocks(g), profileStocks());
    EXPECT_EQ(profileStocks(), (std::vector<int>{2, 2, 2, 2, 1}));
}

// Arming one prop lets go of the other; a second press disarms; nothing is
// taken from the stock until a prop is applied.
TEST(PropBar, ArmingAndDisarming) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(propLevel("arming"), kBoard))) << h.error();
    GameScene* g = h.scene();
    const std::vector<int> stock = profileStocks();
    struct Step {
        int press;
        bool armed;
        int index;
        const char* pictures;  // the five bar pictures afterwards, "n" normal "a" armed
    };
    const Step steps[] = {
        {kBroom, true, 1, "nanna"}, {kTrash, true, 2, "nnana"},   {kTrash, false, -1, "nnnna"},
        {kGlove, true, 0, "annna"}, {kGlove, false, -1, "nnnna"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        press(g, s.press);
        EXPECT_EQ(session(g).propArmed(), s.armed);
        EXPECT_EQ(g->purPropFive, s.index);
        for (int tag = 1; tag <= 4; ++tag) {
            const bool armedLook = s.pictures[tag - 1] == 'a';
            EXPECT_EQ(frameOf(props::barButton(g, tag)), armedLook ? getProp(tag) : getPropNormal(tag))
                << tag;
        }
        EXPECT_EQ(profileStocks(), stock);
    }
    // Disarmed, a touch selects a piece as usual and a drag swaps.
    h.drag(0, 2, 0, 3);
    h.stepUntilIdle();
    EXPECT_EQ(session(g).left(), 19);
}

// Each prop on the touched cell, on a board that does not refill: what it
// cleared stays empty. The stock goes down by one; no move is used.
TEST(Props, EachPropActsOnTheTouchedCell) {
    eng::setLogQuiet(true);
    struct Case {
        const char* name;
        int bar;
        int row, col;
        const char* layout;
        std::function<void(GameScene*)> check;
        bool playable = true;  // a board the bomb leaves without a move goes on to a reshuffle
    };
    const Case cases[] = {
        {"glove clears one piece", kGlove, 2, 2, kBoard,
         [](GameScene* g) {
             EXPECT_EQ(emptyCells(g), 1);
             EXPECT_EQ(cellToken(*g, 0, 2), ".");
             EXPECT_EQ(cellToken(*g, 2, 2), "5");  // the piece above fell in
         }},
        {"broom clears the row", kBroom, 2, 3, kBoard,
         [](GameScene* g) {
             EXPECT_EQ(emptyCells(g), 5);
             EXPECT_EQ(boardRows(*g)[0], ". . . . .");
         }},
        {"trash clears the column", kTrash, 1, 3, kBoard,
         [](GameScene* g) {
             EXPECT_EQ(emptyCells(g), 5);
             for (int r = 0; r < 5; ++r) EXPECT_EQ(cellToken(*g, r, 3), ".");
         }},
        {"glove on a bomb fires it", kGlove, 2, 2, "1 1 2 1 5\n3 4 5 1 2\n5 1 2B 3 4\n2 3 4 5 1\n4 5 1 2 3",
         [](GameScene* g) { EXPECT_GE(emptyCells(g), 9); }, false},
        {"glove on the universal piece fires it", kGlove, 2, 2,
         "1 1 2 1 5\n3 4 5 1 2\n5 1 U 3 4\n2 3 4 5 1\n4 5 1 2 3",
         [](GameScene* g) {
             EXPECT_GE(emptyCells(g), 2);
             for (const std::string& row : boardRows(*g)) EXPECT_EQ(row.find('U'), std::string::npos);
         },
         false},
        {"magic wand makes a line piece", kMagic, 3, 1, kBoard,
         [](GameScene* g) {
             EXPECT_EQ(emptyCells(g), 0);
             const std::string t = cellToken(*g, 3, 1);
             EXPECT_TRUE(t == "3H" || t == "3V") << t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness h;
        ASSERT_TRUE(h.start(goalOptions(propLevel("each"), c.layout))) << h.error();
        GameScene* g = h.scene();
        std::vector<int> stock = profileStocks();
        const int scoreBefore = session(g).score();
        press(g, c.bar);
        ASSERT_TRUE(session(g).propArmed());
        touchWithProp(h, c.row, c.col);
        if (c.playable) {
            EXPECT_TRUE(h.isIdle());
        }
        c.check(g);
        stock[c.bar - 1] -= 1;
        EXPECT_EQ(profileStocks(), stock);
        EXPECT_EQ(barStocks(g), stock);
        EXPECT_FALSE(session(g).propArmed());
        EXPECT_EQ(g->purPropFive, -1);
        EXPECT_EQ(frameOf(props::barButton(g, c.bar)), getPropNormal(c.bar));
        EXPECT_EQ(session(g).left(), 20);
        if (c.bar != kMagic) {
            EXPECT_GT(session(g).score(), scoreBefore);
        }
    }
}

// The glove on a box hits the box where it stands; on a fruit of a fruit
// goal, the fruit counts.
TEST(Props, GloveHitsABoxAndCountsAFruit) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(
        goalOptions(propLevel("box", "(2,2)"), "1 1 2 1 5\n3 4 5 1 2\n5 1 #1 3 4\n2 3 4 5 1\n4 5 1 2 3")))
        << h.error();
    GameScene* g = h.scene();
    ASSERT_EQ(cellToken(*g, 2, 2), "#1");
    // A box has no colour for the wand: nothing happens and the wand stays armed.
    press(g, kMagic);
    touchWithProp(h, 2, 2);
    EXPECT_EQ(cellToken(*g, 2, 2), "#1");
    EXPECT_TRUE(session(g).propArmed());
    EXPECT_EQ(getNumFromPropType(3), 2);
    press(g, kMagic);
    ASSERT_FALSE(session(g).propArmed());
    press(g, kGlove);
    touchWithProp(h, 2, 2);
    EXPECT_NE(cellToken(*g, 2, 2), "#1");
    EXPECT_EQ(getNumFromPropType(0), 1);
    h.stop();

    GoalLevel l;
    l.kind = "CleanFruit";
    l.goal = "<CleanFruit fruit4=\"5\" />";
    l.spawn = "(x,0)(x,1)(x,2)(x,3)(x,4)";
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("glove_fruit", l), kBoard))) << h.error();
    g = h.scene();
    press(g, kGlove);
    touchWithProp(h, 1, 1);  // a 4
    EXPECT_EQ(session(g).goalCount(4), 4);
    EXPECT_EQ(shownCount(g, 4), "4");
}

// Five more adds five moves on the press. A stock at 0 opens the shop
// instead, takes nothing and arms nothing; a second press is not possible
// while the shop covers the bar, and a tap closes it.
TEST(Props, FiveMoreAndEmptyStocksOpenTheShop) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(propLevel("five"), kBoard))) << h.error();
    GameScene* g = h.scene();
    ASSERT_EQ(getNumFromPropType(4), 1);
    press(g, kFive);
    h.stepUntilIdle();
    EXPECT_EQ(session(g).left(), 25);
    EXPECT_EQ(getNumFromPropType(4), 0);
    EXPECT_EQ(barStocks(g)[4], 0);
    EXPECT_FALSE(session(g).propArmed());
    EXPECT_TRUE(h.isIdle());

    // Empty now: the shop stand-in for prop 4, moves unchanged.
    press(g, kFive);
    ShopPropLayer* shop = shopOn(g);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPropType(), 4);
    EXPECT_EQ(session(g).left(), 25);
    EXPECT_EQ(getNumFromPropType(4), 0);
    closeShop(g);
    EXPECT_EQ(shopOn(g), nullptr);

    // The glove used down to 0, then its press opens the shop; an armed
    // broom is let go rather than applied as the shop's prop.
    profile()->sethammer(1);
    press(g, kGlove);
    touchWithProp(h, 4, 4);
    EXPECT_EQ(getNumFromPropType(0), 0);
    press(g, kBroom);
    ASSERT_TRUE(session(g).propArmed());
    press(g, kGlove);
    ASSERT_NE(shopOn(g), nullptr);
    EXPECT_EQ(shopOn(g)->getPropType(), 0);
    EXPECT_FALSE(session(g).propArmed());
    EXPECT_EQ(frameOf(props::barButton(g, kBroom)), "broom.png");
    EXPECT_EQ(getNumFromPropType(0), 0);
    EXPECT_EQ(getNumFromPropType(1), 2);

    // Bought in the shop: the stock grows and the label shows it once the
    // prop has flown into the backpack.
    closeShop(g);
    profile()->sethammer(3);
    eng::NotificationCenter::getInstance()->postNotification("coinSucess");
    EXPECT_NE(g->getChildByTag(tags::kBackpack), nullptr);
    eng::Headless::stepSeconds(1.2f);
    EXPECT_EQ(barStocks(g)[0], 3);
    EXPECT_EQ(g->getChildByTag(tags::kBackpack), nullptr);
    EXPECT_EQ(g->getChildByTag(tags::kBoughtProp), nullptr);
}

// In a timed level the press that opens the shop stops the clock; closing
// the shop starts it again.
TEST(Props, TimedLevelClockWaitsForTheShop) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.continal = "1";
    l.limit = 60;
    l.spawn = "(x,0)(x,1)(x,2)(x,3)(x,4)";
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("timed_shop", l), kBoard))) << h.error();
    GameScene* g = h.scene();
    ASSERT_TRUE(g->isScheduled(&GameScene::timeCutDown));
    profile()->setmagic(0);
    press(g, kMagic);
    ASSERT_NE(shopOn(g), nullptr);
    EXPECT_FALSE(g->isScheduled(&GameScene::timeCutDown));
    const int seconds = session(g).left();
    eng::Headless::stepSeconds(3);
    EXPECT_EQ(session(g).left(), seconds);
    closeShop(g);
    EXPECT_EQ(shopOn(g), nullptr);
    EXPECT_TRUE(g->isScheduled(&GameScene::timeCutDown));
    EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
}

// Prop tutorials (level 10 teaches the glove): while a step shows, only the
// taught button arms, and only once the tutorial lets props be used.
TEST(PropBar, TutorialGate) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(propLevel("lead"), kBoard, 10))) << h.error();
    GameScene* g = h.scene();
    struct Case {
        bool leadActive, leadStepActive, propDone;
        int press;
        bool arms;
    };
    const Case cases[] = {
        {true, false, false, kGlove, false}, {true, false, true, kBroom, false},
        {true, false, true, kGlove, true},   {false, true, true, kGlove, false},
        {false, false, false, kBroom, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leadActive << c.leadStepActive << c.propDone << c.press);
        g->propArmed = false;
        g->purPropFive = -1;
        g->leadActive = c.leadActive;
        g->leadStepActive = c.leadStepActive;
        g->leadPropDone = c.propDone;
        press(g, c.press);
        EXPECT_EQ(session(g).propArmed(), c.arms);
    }
}

// Using a stock already at 0 leaves it at 0, for every bar prop.
TEST(Props, StockNeverGoesBelowZero) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(goalOptions(propLevel("zero"), kBoard))) << h.error();
    GameScene* g = h.scene();
    profile()->sethammer(0);
    profile()->sethorizontal(0);
    profile()->setvertical(0);
    profile()->setmagic(0);
    profile()->setfive(0);
    for (int i = 0; i < 5; ++i) g->updateTataClick(i, false);
    EXPECT_EQ(profileStocks(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(barStocks(g), (std::vector<int>{0, 0, 0, 0, 0}));
    g->updateTataClick(2, true);
    EXPECT_EQ(getNumFromPropType(2), 1);
}

// ----- pre-level props -----

TEST(FrontProps, LandOnDistinctRandomPieces) {
    eng::setLogQuiet(true);
    for (double clock : {3.0, 11.0, 29.0}) {
        SCOPED_TRACE(clock);
        GoalLevel l;
        l.rows = l.cols = 6;
        LevelHarness h;
        LevelHarness::Options o = goalOptions(writeGoalLevel("front", l));
        o.clockStart = clock;
        o.props[0] = o.props[1] = o.props[2] = true;
        const std::vector<int> frontStock{getNumFromPropType(5), getNumFromPropType(6),
                                          getNumFromPropType(7)};
        ASSERT_TRUE(h.start(o)) << h.error();
        GameScene* g = h.scene();
        EXPECT_TRUE(h.isIdle());
        EXPECT_FALSE(g->frontPropAnimating);
        int bombs = 0, lines = 0, universals = 0;
        for (const std::string& row : boardRows(*g)) {
            std::istringstream in(row);
            std::string t;
            while (in >> t) {
                bombs += t.size() == 2 && t[1] == 'B';
                lines += t.size() == 2 && (t[1] == 'H' || t[1] == 'V');
                universals += t == "U";
            }
        }
        EXPECT_EQ(bombs, 1);
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(universals, 1);
        EXPECT_EQ(frontStock,
                  (std::vector<int>{getNumFromPropType(5), getNumFromPropType(6), getNumFromPropType(7)}));
        // Play goes on with the hint timer running.
        EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
    }
}

// With three chosen and two plain pieces (the rest count down), the bomb and
// the line land and the universal is not placed.
TEST(FrontProps, FewerPiecesThanPropsPlacesWhatFits) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.rows = l.cols = 3;
    LevelHarness h;
    LevelHarness::Options o =
        goalOptions(writeGoalLevel("front_few", l), "0C9 1C9 0\n2C9 0C9 2C9\n1C9 2 1C9");
    o.props[0] = o.props[1] = o.props[2] = true;
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    EXPECT_TRUE(h.isIdle());
    EXPECT_EQ(cellToken(*g, 0, 2).substr(0, 2) + cellToken(*g, 2, 1).substr(0, 1), "0B2");
    const std::string line = cellToken(*g, 2, 1);
    EXPECT_TRUE(line == "2H" || line == "2V") << line;
    for (const std::string& row : boardRows(*g)) EXPECT_EQ(row.find('U'), std::string::npos) << row;
}

}  // namespace

// ----- props on obstacles -----

// A prop acts on what it can act on and nothing else: a sweep lent to a box
// hits that box once (as every sweep hits each box in it), the wand refuses
// a netted fruit, and no prop takes a fixed blocker. A refused touch takes no
// stock and leaves the prop armed.
TEST(Props, OnObstaclesActOnceOrAreRefused) {
    eng::setLogQuiet(true);
    struct Case {
        const char* name;
        int bar;
        std::function<void(GoalLevel&)> plan;
        const char* at22;   // the layout's token at (2, 2)
        const char* after;  // (2, 2) afterwards
        bool spent;
    };
    const Case cases[] = {
        {"broom on a metal box", kBroom, [](GoalLevel& l) { l.boxes3 = "(2,2)"; }, "#3", "#2", true},
        {"trash on a wooden box", kTrash, [](GoalLevel& l) { l.boxes2 = "(2,2)"; }, "#2", "#1", true},
        {"broom on a fruit beside a metal box", kBroom, [](GoalLevel& l) { l.boxes3 = "(2,2)"; }, "#3", "#2",
         true},
        {"wand on a netted fruit", kMagic, [](GoalLevel& l) { l.nets = "(2,2)"; }, "2N", "2N", false},
        {"glove on a fixed blocker", kGlove, [](GoalLevel& l) { l.fixed = "(2,2)"; }, "X", "X", false},
        {"broom on a fixed blocker", kBroom, [](GoalLevel& l) { l.fixed = "(2,2)"; }, "X", "X", false},
        {"trash on a fixed blocker", kTrash, [](GoalLevel& l) { l.fixed = "(2,2)"; }, "X", "X", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalLevel l;
        l.spawn = "(x,0)(x,1)(x,2)(x,3)(x,4)";
        l.goal = "<targetScore>100000</targetScore>";
        c.plan(l);
        std::string layout =
            std::string("1 1 2 1 5\n3 4 5 1 2\n5 1 ") + c.at22 + " 3 4\n2 3 4 5 1\n4 5 1 2 3";
        LevelHarness h;
        ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("obstacle_prop", l), layout))) << h.error();
        GameScene* g = h.scene();
        ASSERT_EQ(cellToken(*g, 2, 2), c.at22);
        std::vector<int> stock = profileStocks();
        press(g, c.bar);
        ASSERT_TRUE(session(g).propArmed());
        const bool besideTheBox = std::string(c.name).find("beside") != std::string::npos;
        touchWithProp(h, 2, besideTheBox ? 0 : 2);
        EXPECT_EQ(cellToken(*g, 2, 2), c.after) << h.boardString();
        if (c.spent) stock[c.bar - 1] -= 1;
        EXPECT_EQ(profileStocks(), stock);
        EXPECT_EQ(session(g).propArmed(), !c.spent);
        if (!c.spent) {
            EXPECT_EQ(emptyCells(g), 0) << "nothing acts through the cell";
        }
    }
}

// ----- a timed level running out while a prop or a swap is under way -----

// The seconds run out while the board is busy: the level is decided once,
// where play comes to rest, and the board takes no touch from then on.
TEST(Props, TimedLevelIsDecidedOnceWherePlayComesToRest) {
    eng::setLogQuiet(true);
    enum Act { kGloveWins, kWand, kPlayedBack, kFiveMore };
    struct Case {
        const char* name;
        Act act;
        float waitAfterTick;  // so the last tick falls inside the action
        const char* result;
    };
    const Case cases[] = {
        {"a glove that meets the goals", kGloveWins, 0.3f, "won"},
        {"the wand", kWand, 0.3f, "lost"},
        {"a swap played back", kPlayedBack, 0.8f, "lost"},
        {"the five-more flight", kFiveMore, 0.4f, "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalLevel l;
        l.continal = "1";
        l.limit = 3;
        l.kind = "CleanFruit";
        l.goal = "<CleanFruit fruit3=\"1\" />";
        l.spawn = "(x,0)(x,1)(x,2)(x,3)(x,4)";
        LevelHarness h;
        ASSERT_TRUE(h.start(goalOptions(writeGoalLevel("timed_rest", l), kBoard))) << h.error();
        GameScene* g = h.scene();
        auto* audio =
            dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
        ASSERT_TRUE(eng::Headless::stepUntil([&] { return session(g).left() == 1; }, 60 * 5));
        eng::Headless::stepSeconds(c.waitAfterTick);
        const std::size_t cuesBefore = audio->playedEffects.size();
        switch (c.act) {
            case kGloveWins:
                press(g, kGlove);
                h.tap(1, 0);  // a 3: the goal is met
                break;
            case kWand:
                press(g, kMagic);
                h.tap(2, 2);
                break;
            case kPlayedBack:
                h.drag(3, 3, 3, 4);  // 5 and 1 swapped make no line
                break;
            case kFiveMore:
                press(g, kFive);
                break;
        }
        if (!eng::Headless::stepUntil([&] { return session(g).resultShown(); }, 60 * 3)) {
            ADD_FAILURE() << "the level stays open at " << session(g).left() << " seconds";
            continue;
        }
        EXPECT_EQ(session(g).left(), 0);
        eng::Headless::stepSeconds(0.3f);
        EXPECT_TRUE(session(g).touchLocked());
        // A swap tried during the banner does nothing.
        const int score = session(g).score();
        h.drag(0, 2, 0, 3);
        eng::Headless::stepSeconds(0.5f);
        EXPECT_EQ(session(g).score(), score);
        for (int f = 0; f < 60 * 20 && session(g).dialogKind().empty(); ++f) eng::Headless::step();
        EXPECT_EQ(session(g).dialogKind(), c.result);
        std::vector<std::string> cues(audio->playedEffects.begin() + long(cuesBefore),
                                      audio->playedEffects.end());
        const int lostCues = int(std::count(cues.begin(), cues.end(), "sound/008.mp3"));
        const int wonCues = int(std::count(cues.begin(), cues.end(), "sound/006.mp3"));
        EXPECT_EQ(lostCues + wonCues, 1) << "one banner";
        EXPECT_EQ(wonCues, c.act == kGloveWins ? 1 : 0);
    }
}
