// Special pieces swapped into each other, played through real drags on 5 x 5
// boards closed to refill: a cleared piece stays hidden for good, so the set
// of hidden original pieces is exactly what the move cleared.
//
// The filler (r + 2c) % 4 has no line; specials use colours 4 and 5 so they
// make none either, unless a case says otherwise.
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"
#include "support/Scratch.h"

namespace {

using CellSet = std::set<std::pair<int, int>>;

// Builds a layout of five lines of five tokens, which ofColour can read back. The background at
// (r, c) is (r + 2 * c) % 4, so row 1 reads 1 3 1 3 1 and row 2 reads 2 0 2 0 2. Colour 1
// therefore stands at (1,0), (1,2), (1,4), (3,1) and (3,3) unless overridden. If a cell is listed
// twice in over, the later token wins, because the search does not stop at the first match.
std::string filler(const std::vector<std::pair<std::pair<int, int>, std::string>>& over) {
    std::ostringstream out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::string t = std::to_string((r + 2 * c) % 4);
            for (const auto& [cell, tok] : over)
                if (cell == std::make_pair(r, c)) t = tok;
            out << t << (c < 4 ? " " : "");
        }
        out << "\n";
    }
    return out.str();
}

// Expected areas are composed from whole rows and columns with + and -. Shared cells count once:
// rows({2}) + cols({2}) has 9 cells, and rows({1, 2, 3}) + cols({1, 2, 3}) has 21, all but the
// four corners.
CellSet rows(std::initializer_list<int> rs) {
    CellSet s;
    for (int r : rs)
        for (int c = 0; c < 5; ++c) s.insert({r, c});
    return s;
}
CellSet cols(std::initializer_list<int> cs) {
    CellSet s;
    for (int c : cs)
        for (int r = 0; r < 5; ++r) s.insert({r, c});
    return s;
}
CellSet operator+(CellSet a, const CellSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}
// Cells of b that are not in a are ignored, so a caller may take away pieces without first
// checking that the area holds them.
CellSet operator-(CellSet a, const CellSet& b) {
    for (const auto& x : b) a.erase(x);
    return a;
}
// Matches the bare digit and countdown pieces ("1", "1C12") but not specials of that colour, so
// "1H" and "1B" stay out and a test adds them itself if they are to be cleared. Token i lies at (i
// / 5, i % 5): the 14th token, i = 13, is (2, 3).
CellSet ofColour(const std::string& layout, int colour) {
    std::istringstream in(layout);
    CellSet s;
    std::string tok;
    for (int i = 0; in >> tok; ++i)
        if (tok == std::to_string(colour) || tok.rfind(std::to_string(colour) + "C", 0) == 0)
            s.insert({i / 5, i % 5});
    return s;
}

// Tests compare sets through this text so that a failure lists the cells. A set iterates in sorted
// order, so equal sets give equal strings.
std::string show(const CellSet& s) {
    std::string out;
    for (auto [r, c] : s) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return out;
}

// Plays one drag and reads which original pieces were cleared: at the first
// fall step (every effect of the move itself has run by then) and at the end.
struct Played {
    // Both sets hold starting cells, not the cells where the pieces were when they were hidden.
    CellSet firstStep, final;
    int bombCues = 0, splashCues = 0;
    // What the session has left before and after the drag: moves in most cases here, seconds when
    // the level is timed.
    int stepTimeBefore = 0, stepTimeAfter = 0;
    std::map<std::pair<int, int>, SpriteEx*> originals;
};

// Drives one move from the drag to rest. The optional afterSwap hook runs once the swap frames
// have passed, for tests that must look at pieces before they are cleared.
Played play(LevelHarness& h, int r1, int c1, int r2, int c2,
            const std::function<void()>& afterSwap = nullptr) {
    Played p;
    GameScene* g = h.scene();
    // Sprites are noted before the drag, because the swap and later falls change which cell a
    // piece is in. The piece that starts at (2, 1) is still reported as (2, 1) after it has been
    // dragged to (2, 2).
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (SpriteEx* s = h.pieceAt(r, c)) p.originals[{r, c}] = s;
    const std::size_t cuesBefore = playedCues().size();
    p.stepTimeBefore = session(g).left();
    h.drag(r1, c1, r2, c2);
    if (afterSwap) {
        // The hook has to run here and not after play returns: by then the pieces whose new types
        // it reads have been cleared.
        eng::Headless::step(kSwapFrames);
        afterSwap();
    }
    // An original whose tag has become -500 marks the first fall step.
    auto recycled = [&] {
        for (auto& [cell, s] : p.originals)
            if (s->getTag() == -500) return true;
        return false;
    };
    // A move that clears nothing never meets this condition, so the wait ends at its limit of 600
    // frames and both sets come out empty.
    eng::Headless::stepUntil(recycled, 60 * 10);
    auto hidden = [&] {
        CellSet out;
        for (auto& [cell, s] : p.originals)
            if (!s->isVisible()) out.insert(cell);
        return out;
    };
    // Has to be read before the board is run to rest, since later passes hide more pieces. With a
    // universal piece and a bomb, the pair is absent from this set and present in final.
    p.firstStep = hidden();
    h.stepUntilIdle();
    p.final = hidden();
    // The cue list runs on from before the move, so the entries already there at the drag are
    // dropped and only this move's sounds are counted.
    std::vector<std::string> cues = playedCues();
    cues.erase(cues.begin(), cues.begin() + long(cuesBefore));
    p.bombCues = countOf(cues, "sound/010.mp3");
    p.splashCues = countOf(cues, "sound/012.mp3");
    p.stepTimeAfter = session(g).left();
    return p;
}

// One swap and the area it must clear. The area is centred on the second piece and cut at the
// board's edge: for BombLineAtEdge the centre is (0, 1), so of rows -1..1 only 0 and 1 remain,
// with columns 0..2.
struct PairCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, std::string>> pieces;
    int r1, c1, r2, c2;  // the drag: from the first piece onto the second
    CellSet firstStep;   // original cells cleared before the first fall
    int bombCues;        // -1: not checked
};

class SpecialPairs : public ::testing::TestWithParam<PairCase> {};

}  // namespace

TEST_P(SpecialPairs, ClearTheirAreaCentredOnTheSecondPiece) {
    const PairCase& k = GetParam();
    const std::string layout = filler(k.pieces);
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions(std::string("pair_") + k.name, LevelPlan{}, layout))) << h.error();
    Played p = play(h, k.r1, k.c1, k.r2, k.c2);
    // Compares the first fall step and not the end, where second blasts and lines formed by
    // falling pieces could have added cells.
    EXPECT_EQ(show(p.firstStep), show(k.firstStep)) << layout;
    if (k.bombCues >= 0) {
        EXPECT_EQ(p.bombCues, k.bombCues);
    }
    EXPECT_EQ(p.stepTimeAfter, p.stepTimeBefore - 1) << "a pair always uses a move";
}

// Bombs are colours 4 and 5; "4H" and "5V" are line blasters; U universal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SpecialPairs,
    ::testing::Values(
        // Two line blasters: the second piece's row and column.
        PairCase{"LineLine", {{{2, 1}, "4H"}, {{2, 2}, "5V"}}, 2, 1, 2, 2, rows({2}) + cols({2}), 0},
        PairCase{"LineLineVertical", {{{1, 3}, "4V"}, {{2, 3}, "5V"}}, 1, 3, 2, 3, rows({2}) + cols({3}), 0},
        // Line with bomb, both orders: three rows and three columns through the second.
        PairCase{
            "LineBomb", {{{2, 1}, "4H"}, {{2, 2}, "5B"}}, 2, 1, 2, 2, rows({1, 2, 3}) + cols({1, 2, 3}), 0},
        PairCase{
            "BombLine", {{{2, 1}, "4B"}, {{2, 2}, "5V"}}, 2, 1, 2, 2, rows({1, 2, 3}) + cols({1, 2, 3}), 0},
        PairCase{"BombLineAtEdge",
                 {{{0, 0}, "4B"}, {{0, 1}, "5H"}},
                 0,
                 0,
                 0,
                 1,
                 rows({0, 1}) + cols({0, 1, 2}),
                 0},
        // Bomb with bomb: 5 x 5 round the second piece now (both bombs stay),
        // and again at the next cascade pass.
        PairCase{"BombBomb",
                 {{{4, 1}, "4B"}, {{4, 2}, "5B"}},
                 4,
                 1,
                 4,
                 2,
                 rows({2, 3, 4}) - CellSet{{4, 1}, {4, 2}},
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The first blast clears 13 pieces: the 15 cells of rows 2..4 less the two bombs. The ten pieces
// of rows 0 and 1 then drop into rows 2..4 beside the bombs, and the second blast must take those
// 12, which makes 25. No three equal colours line up after the fall, so the blast has to do it and
// not a line.
TEST(SpecialPairsBombBomb, SecondBlastClearsEverythingThatFellIntoTheSquare) {
    // The second bomb sits on the bottom row and never moves, so its second
    // 5 x 5 blast covers rows 2..4 of every column, where all that is left has fallen.
    const std::string layout = filler({{{4, 1}, "4B"},
                                       {{4, 2}, "5B"},
                                       {{0, 0}, "0"},
                                       {{0, 1}, "1"},
                                       {{0, 2}, "2"},
                                       {{0, 3}, "3"},
                                       {{0, 4}, "4"},
                                       {{1, 0}, "5"},
                                       {{1, 1}, "0"},
                                       {{1, 2}, "1"},
                                       {{1, 3}, "2"},
                                       {{1, 4}, "3"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("pair_bombbomb_twice", LevelPlan{}, layout))) << h.error();
    Played p = play(h, 4, 1, 4, 2);
    EXPECT_EQ(p.bombCues, 2);
    EXPECT_EQ(p.final.size(), 25u) << "left: " << show(rows({0, 1, 2, 3, 4}) - p.final) << "\n"
                                   << h.boardString();
}

// The token always has colour 1, because the test works out the expected cells for that colour.
struct UniversalCase {
    const char* name;
    std::string other;  // token swapped with the universal piece at (2, 2); it sits at (2, 3)
};

class UniversalPairs : public ::testing::TestWithParam<UniversalCase> {};

TEST_P(UniversalPairs, ClearEveryPieceOfTheOtherColour) {
    const UniversalCase& k = GetParam();
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, k.other}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions(std::string("uni_") + k.name, LevelPlan{}, layout))) << h.error();
    Played p = play(h, 2, 2, 2, 3);
    // The five colour 1 pieces of the filler and the swapped pair, seven cells. The countdown
    // piece at (2, 3) is matched by ofColour as well, and the union keeps it once.
    const CellSet expected = ofColour(layout, 1) + CellSet{{2, 2}, {2, 3}};
    EXPECT_EQ(show(p.firstStep), show(expected)) << layout;
}

INSTANTIATE_TEST_SUITE_P(Universal, UniversalPairs,
                         ::testing::Values(UniversalCase{"Plain", "1"}, UniversalCase{"Countdown", "1C12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The direction of each new blaster is not fixed by the test, so the expected area starts with the
// targets and the pair and grows inside the hook as each type is read. It can only be compared
// after play has returned.
TEST(UniversalPair, WithLineBlasterTurnsTheColourIntoBlastersThatFire) {
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "1H"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_line", LevelPlan{}, layout))) << h.error();
    GameScene* g = h.scene();
    const CellSet targets = ofColour(layout, 1);  // (2, 3) is the blaster itself
    CellSet expected = targets + CellSet{{2, 2}, {2, 3}};
    int fired = 0;
    Played p = play(h, 2, 2, 2, 3, [&] {
        // Right after the swap every target carries its new blaster type.
        for (auto [r, c] : targets) {
            SpriteEx* s = h.pieceAt(r, c);
            ASSERT_TRUE(s);
            // A type is kind * 6 + colour. Type 13 is kind 2, colour 1 and sweeps its row; type 19
            // is kind 3, colour 1 and sweeps its column. A failed ASSERT leaves only this hook,
            // and the move is still played out.
            const int kind = s->getType() / 6;
            ASSERT_TRUE(kind == 2 || kind == 3) << r << "," << c << " type " << s->getType();
            EXPECT_EQ(s->getdestType(), s->getType());
            expected = expected + (kind == 2 ? rows({r}) : cols({c}));
            ++fired;
        }
        EXPECT_FLOAT_EQ(g->universalDelay, 1.0f);
    });
    // The other piece of the pair (moved to (2, 2)) turns too but does not fire.
    EXPECT_EQ(show(p.firstStep), show(expected));
    // One splash for each of the five targets. A sixth would mean that the swapped blaster had
    // fired too.
    EXPECT_EQ(p.splashCues, fired);
}

// The token "1B" is not matched by ofColour, so the expected set is just the five plain pieces.
// The pair may appear only in the final set, and it goes without the bomb cue.
TEST(UniversalPair, WithBombClearsTheColourNowAndBothPiecesAtTheNextPass) {
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "1B"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_bomb", LevelPlan{}, layout))) << h.error();
    Played p = play(h, 2, 2, 2, 3);
    EXPECT_EQ(show(p.firstStep), show(ofColour(layout, 1))) << "the pair waits; only the colour goes at once";
    EXPECT_TRUE(p.final.count({2, 2}) && p.final.count({2, 3})) << show(p.final);
    EXPECT_EQ(p.bombCues, 0);
}

// The juice box at (0, 0) shows that the sweep is selective: 24 of the 25 cells are expected, not
// the whole grid.
TEST(UniversalPair, TwoUniversalPiecesClearTheWholeBoard) {
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "U"}, {{0, 0}, "J1"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_uni", LevelPlan{}, layout))) << h.error();
    Played p = play(h, 2, 2, 2, 3);
    EXPECT_EQ(show(p.firstStep), show(rows({0, 1, 2, 3, 4}) - CellSet{{0, 0}})) << "all but the juice box";
}

// A refused swap has to leave no trace: nothing hidden, the same board text, no move spent and
// touches back.
TEST(UniversalPair, WithJuiceBoxIsPlayedBack) {
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "J1"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_juice", LevelPlan{}, layout))) << h.error();
    const std::string before = h.boardString();
    Played p = play(h, 2, 2, 2, 3);
    EXPECT_TRUE(p.final.empty()) << show(p.final);
    EXPECT_EQ(h.boardString(), before);
    EXPECT_EQ(p.stepTimeAfter, p.stepTimeBefore);
    EXPECT_TRUE(h.isIdle());
}

TEST(UniversalPair, WithLineBlasterFiresANettedFruitOfTheColourWhereItStands) {
    LevelPlan plan;
    plan.nets = cells({{4, 4}});
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "1H"}, {{4, 4}, "1"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_line_net", plan, layout))) << h.error();
    // The pointer is taken before the move, so that the same node can be checked after its net has
    // gone.
    SpriteEx* net = h.obstacleAt(4, 4);
    ASSERT_TRUE(net && net->getBothBarrAndCustom());
    int kind = 0;
    // Type / 6 is read straight after the swap, as 2 for a row or 3 for a column. Starting from 0
    // makes the next check fail if no blaster type was seen.
    Played p = play(h, 2, 2, 2, 3, [&] { kind = net->getType() / 6; });
    ASSERT_TRUE(kind == 2 || kind == 3) << "the netted fruit turns into a blaster too";
    EXPECT_FALSE(net->getBothBarrAndCustom()) << "its net is gone";
    // The fruit's own cell is left out, so the check covers the other four cells of its row or
    // column.
    const CellSet swept = kind == 2 ? rows({4}) - CellSet{{4, 4}} : cols({4}) - CellSet{{4, 4}};
    for (auto cell : swept) EXPECT_TRUE(p.firstStep.count(cell)) << show({cell});
}

TEST(UniversalPair, BeamOnAFiveSecondsPieceGivesTheSeconds) {
    LevelPlan timed;
    timed.moves = "60";  // counts seconds
    const std::string layout = filler({{{2, 2}, "U"}, {{2, 3}, "1"}});
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("uni_five_seconds", timed, layout))) << h.error();
    // The filler gives (1 + 2 * 0) % 4 = 1 at (1, 0), so the beam of the swapped colour reaches
    // this piece. It must be marked before the drag.
    SpriteEx* marked = h.pieceAt(1, 0);  // colour 1
    marked->add5s();
    const int before = h.session().left();
    Played p = play(h, 2, 2, 2, 3);
    ASSERT_TRUE(p.firstStep.count({1, 0}));
    EXPECT_FALSE(marked->getChildByTag(4)) << "the marker goes with the piece";
    // A few seconds tick away during the move; the five extra ones must outweigh them.
    EXPECT_GE(h.session().left(), before + 2);
}

namespace {

// One swap and how far it lowers a goal of the given kind. The same swap is listed under several
// kinds because it reports to each of them: two line blasters take 2 off CleanSprint and 1 off
// CleanBothSprintAndSprint.
struct GoalCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, std::string>> pieces;
    int r1, c1, r2, c2;
    const char* goalKind;
    int counted;  // how much the special-piece goal falls
};

class SpecialGoals : public ::testing::TestWithParam<GoalCase> {};

}  // namespace

TEST_P(SpecialGoals, CountEachReportOfTheGoalKind) {
    const GoalCase& k = GetParam();
    LevelPlan plan;
    plan.goal = k.goalKind;
    // The goal is added to the level text by hand, just before the closing LEVEL1 tag. That tag
    // must be in the text, or insert throws. Fifty is far above the largest expected count, 6, so
    // the goal is not used up during the move.
    std::string xml = levelXml(plan);
    const std::string goal = std::string("<") + k.goalKind + ">50</" + k.goalKind + ">\n";
    xml.insert(xml.find("</LEVEL1>"), goal);
    const std::string path = scratchFile(std::string("resolve_goal_") + k.name + ".xml");
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the level is started from it.
    std::ofstream(path) << xml;
    LevelHarness::Options o;
    o.level = 9;
    o.levelFile = path;
    o.layout = filler(k.pieces);
    LevelHarness h;
    ASSERT_TRUE(h.start(o)) << h.error();
    GameScene* g = h.scene();
    // These two checks show that the added goal was read, and into slot 0, before the count is
    // trusted.
    ASSERT_EQ(g->goalKind, k.goalKind);
    ASSERT_EQ(session(g).goalCount(0), 50);
    play(h, k.r1, k.c1, k.r2, k.c2);
    // The fall is measured once play has run the board to rest, so reports from later passes count
    // too. UniversalLineSprint ends at 44, a fall of 6.
    EXPECT_EQ(50 - session(g).goalCount(0), k.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, SpecialGoals,
    ::testing::Values(
        GoalCase{"LineLineSprint", {{{2, 1}, "4H"}, {{2, 2}, "5V"}}, 2, 1, 2, 2, "CleanSprint", 2},
        GoalCase{"LineLineBoth", {{{2, 1}, "4H"}, {{2, 2}, "5V"}}, 2, 1, 2, 2, "CleanBothSprintAndSprint", 1},
        GoalCase{"LineBombSprint", {{{2, 1}, "4H"}, {{2, 2}, "5B"}}, 2, 1, 2, 2, "CleanSprint", 1},
        GoalCase{"LineBombBlow", {{{2, 1}, "4H"}, {{2, 2}, "5B"}}, 2, 1, 2, 2, "CleanBlow", 1},
        GoalCase{"LineBombBoth", {{{2, 1}, "4H"}, {{2, 2}, "5B"}}, 2, 1, 2, 2, "CleanBothSprintAndBlow", 1},
        GoalCase{"BombBombBlow", {{{4, 1}, "4B"}, {{4, 2}, "5B"}}, 4, 1, 4, 2, "CleanBlow", 2},
        GoalCase{"BombBombBoth", {{{4, 1}, "4B"}, {{4, 2}, "5B"}}, 4, 1, 4, 2, "CleanBothBlowAndBlow", 1},
        GoalCase{"UniversalPlain", {{{2, 2}, "U"}, {{2, 3}, "1"}}, 2, 2, 2, 3, "CleanUniversial", 1},
        GoalCase{"UniversalTwice", {{{2, 2}, "U"}, {{2, 3}, "U"}}, 2, 2, 2, 3, "CleanUniversial", 2},
        GoalCase{"UniversalBoth",
                 {{{2, 2}, "U"}, {{2, 3}, "U"}},
                 2,
                 2,
                 2,
                 3,
                 "CleanBothUniversialAndUniversial",
                 1},
        // The swap counts once, and each of the five blasters it makes fires.
        GoalCase{"UniversalLineSprint", {{{2, 2}, "U"}, {{2, 3}, "1H"}}, 2, 2, 2, 3, "CleanSprint", 6},
        GoalCase{"UniversalLineBoth",
                 {{{2, 2}, "U"}, {{2, 3}, "1H"}},
                 2,
                 2,
                 2,
                 3,
                 "CleanBothSprintAndUniversial",
                 1},
        GoalCase{"UniversalBombBlow", {{{2, 2}, "U"}, {{2, 3}, "1B"}}, 2, 2, 2, 3, "CleanBlow", 1},
        GoalCase{"UniversalBombBoth",
                 {{{2, 2}, "U"}, {{2, 3}, "1B"}},
                 2,
                 2,
                 2,
                 3,
                 "CleanBothBlowAndUniversial",
                 1}),
    [](const auto& info) { return std::string(info.param.name); });
