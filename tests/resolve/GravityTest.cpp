// Gravity through real moves on boards closed to refill: falls across missing
// rows and through portals, corner and obstacle slides, the collision rule,
// and the recycling of cleared sprites by refill.
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

const std::vector<std::string> kRow5(5, ".");
const std::vector<std::string> kRow7(7, ".");

class Gravity : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogQuiet(true); }
    void start(const std::string& name, LevelPlan plan, std::vector<std::vector<std::string>> rows) {
        plan.rows = int(rows.size());
        plan.cols = int(rows[0].size());
        ASSERT_TRUE(h.start(levelOptions(name, plan, fillerBoard(rows)))) << h.error();
        g = h.scene();
    }
    // Makes the move and lets the board come to rest.
    void play(int r1, int c1, int r2, int c2) {
        const int moves = session(g).left();
        h.drag(r1, c1, r2, c2);
        ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
        ASSERT_EQ(session(g).left(), moves - 1) << "the move did not stand";
    }
    LevelHarness h;
    GameScene* g = nullptr;
};

TEST_F(Gravity, FallsCrossMissingRowsInOnePath) {
    LevelPlan plan;
    plan.missRows = "2";
    start("missrow", plan,
          {kRow5, kRow5, {"~", "~", "~", "~", "~"}, {".", ".", "0", ".", "."}, {".", "0", ".", "0", "."}});
    SpriteEx* top1 = h.pieceAt(0, 1);
    SpriteEx* mid1 = h.pieceAt(1, 1);
    SpriteEx* low1 = h.pieceAt(3, 1);
    SpriteEx* swapped = h.pieceAt(4, 2);
    SpriteEx* mid2 = h.pieceAt(1, 2);
    play(3, 2, 4, 2);
    EXPECT_EQ(h.pieceAt(4, 1), low1);
    EXPECT_EQ(h.pieceAt(3, 1), mid1);  // across the missing row
    EXPECT_EQ(h.pieceAt(1, 1), top1);
    EXPECT_EQ(h.pieceAt(0, 1), nullptr);
    EXPECT_EQ(h.pieceAt(4, 2), swapped);
    EXPECT_EQ(h.pieceAt(3, 2), mid2);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(h.pieceAt(2, c), nullptr) << c;
    // Every piece stands on its cell's reference point.
    EXPECT_FLOAT_EQ(mid1->getPositionY(), g->boardOriginY - (52 * 3 + 26));
    EXPECT_FLOAT_EQ(mid1->getScaleX(), 1.0f);
}

TEST_F(Gravity, PortalCarriesAColumnIntoItsExitColumn) {
    LevelPlan plan;
    plan.iceOnly1 = cells({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
    plan.doors = "(1,0,2,4)";
    start("portal", plan,
          {{".", ".", ".", ".", "./1"},
           {".", ".", ".", ".", "./1"},
           {".", ".", "0", ".", "./1"},
           {".", ".", "0", ".", "./1"},
           {".", "0", ".", ".", "./1"}});
    SpriteEx* onEntry = h.pieceAt(1, 0);
    SpriteEx* above = h.pieceAt(0, 0);
    SpriteEx* below = h.pieceAt(2, 0);
    play(4, 1, 4, 2);
    // The piece on the entry goes first and deepest; the one above follows it.
    EXPECT_EQ(h.pieceAt(4, 4), onEntry);
    EXPECT_EQ(h.pieceAt(3, 4), above);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(h.pieceAt(r, 4), nullptr) << r;
    EXPECT_EQ(h.pieceAt(0, 0), nullptr);
    EXPECT_EQ(h.pieceAt(1, 0), nullptr);
    EXPECT_EQ(h.pieceAt(2, 0), below);
    EXPECT_FLOAT_EQ(onEntry->getPositionX(), g->boardOriginX + 52 * 4 + 26);
    // Exit copies are gone once the pieces have landed.
    for (eng::Node* n : g->boardBatch->getChildren()) EXPECT_LT(n->getTag(), 3000);
}

TEST_F(Gravity, StraightPathsThroughPortals) {
    LevelPlan plan;
    plan.iceOnly1 = cells({{1, 0}, {2, 3}, {3, 3}, {4, 1}});
    plan.doors = "(1,0,2,3)(3,2,4,1)";
    start("paths", plan,
          {{".", ".", ".", ".", "."},
           {"./1", ".", ".", ".", "."},
           {".", ".", ".", "./1", "."},
           {".", ".", ".", "./1", "."},
           {".", "./1", ".", ".", "."}});
    using P = GameScene::FallPath;
    P path;
    // Falls onto the entry, jumps, and goes on below the exit.
    ASSERT_TRUE(g->isCanUprightness(0, 0, path));
    EXPECT_EQ(path, (P{{0, 0}, {1, 0}, {2, 3}, {3, 3}}));
    // Standing on an entry whose exit is free, with nothing free below it.
    ASSERT_TRUE(g->isCanUprightness(3, 2, path));
    EXPECT_EQ(path, (P{{3, 2}, {4, 1}}));
    // Nothing below: no path.
    EXPECT_FALSE(g->isCanUprightness(4, 4, path));
    EXPECT_TRUE(path.empty());
    // An occupied exit keeps a piece on its entry.
    g->doorList = {{3, 4, 4, 0}};
    EXPECT_FALSE(g->isCanUprightness(3, 4, path));
}

// Pieces that cannot fall straight slide into cells sheltered by boxes: the
// corner slide goes down-left first, and the obstacle slide fills the cell
// under a box from its neighbours.
TEST_F(Gravity, CornerAndObstacleSlidesFillShelteredCells) {
    LevelPlan plan;
    plan.boxes3 = cells({{0, 1}, {0, 3}});
    plan.iceOnly1 = cells({{0, 2}, {1, 1}, {2, 1}, {1, 3}, {2, 3}});
    start("slides", plan,
          {{".", "#3", "./1", "#3", ".", ".", "."},
           {".", "./1", ".", "./1", ".", ".", "."},
           {".", "./1", ".", "./1", ".", ".", "0"},
           {".", ".", ".", ".", ".", ".", "0"},
           {".", ".", ".", ".", ".", "0", "."}});
    SpriteEx* corner = h.pieceAt(1, 2);
    SpriteEx* leftOfBox = h.pieceAt(0, 0);
    SpriteEx* rightOfBox = h.pieceAt(0, 4);
    play(4, 5, 4, 6);
    EXPECT_EQ(h.pieceAt(2, 1), corner);
    EXPECT_EQ(h.pieceAt(1, 1), leftOfBox);
    EXPECT_EQ(h.pieceAt(2, 3), rightOfBox);
    EXPECT_EQ(h.pieceAt(1, 2), nullptr);
    EXPECT_EQ(h.pieceAt(1, 3), nullptr);
    EXPECT_EQ(h.pieceAt(0, 0), nullptr);
    EXPECT_EQ(h.pieceAt(0, 4), nullptr);
}

TEST_F(Gravity, CellUnderABoxTakesTheLeftNeighbourDeepest) {
    LevelPlan plan;
    plan.boxes2 = cells({{1, 2}});
    plan.iceOnly1 = cells({{2, 2}, {3, 2}});
    start("under_box", plan,
          {kRow7,
           {".", ".", "#2", ".", ".", ".", "."},
           {".", ".", "./1", ".", ".", ".", "0"},
           {".", ".", "./1", ".", ".", ".", "0"},
           {".", ".", ".", ".", ".", "0", "."}});
    SpriteEx* left = h.pieceAt(1, 1);
    SpriteEx* right = h.pieceAt(1, 3);
    SpriteEx* aboveLeft = h.pieceAt(0, 1);
    SpriteEx* aboveRight = h.pieceAt(0, 3);
    h.drag(4, 5, 4, 6);
    // The first fall step starts 0.1 s after the clear; the left piece moves
    // at once, the right one waits a step.
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return left->getTag() == 3 * 7 + 2; }, 120));
    const eng::Vec2 rightStart = right->getPosition();
    eng::Headless::step(3);
    EXPECT_EQ(right->getPosition(), rightStart);
    EXPECT_EQ(right->getTag(), 2 * 7 + 2);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.pieceAt(3, 2), left);
    EXPECT_EQ(h.pieceAt(2, 2), right);
    EXPECT_EQ(h.pieceAt(1, 1), aboveLeft);
    EXPECT_EQ(h.pieceAt(1, 3), aboveRight);
    EXPECT_EQ(h.pieceAt(0, 1), nullptr);
    EXPECT_EQ(h.pieceAt(0, 3), nullptr);
}

TEST_F(Gravity, CollisionRuleKeepsTwoSlidesFromMeetingAtOneTurn) {
    LevelPlan plan;
    start("collide", plan, {kRow5, kRow5, kRow5, kRow5, kRow5});
    using P = GameScene::FallPath;
    struct Case {
        const char* what;
        P last, path;
        bool mayRun;
    };
    const Case cases[] = {
        {"both turn at row 1 after 0.1 s", {{0, 0}, {2, 1}}, {{0, 3}, {2, 2}}, false},
        {"turns a row apart", {{0, 0}, {2, 1}}, {{1, 3}, {3, 2}}, true},
        {"the later piece's turn meets the first", {{1, 0}, {3, 1}}, {{0, 4}, {3, 3}}, true},
        {"straight falls never collide", {{0, 0}, {3, 0}}, {{0, 2}, {3, 2}}, true},
        {"nothing remembered", {}, {{0, 3}, {2, 2}}, true},
        {"diagonal only, no straight part", {{0, 0}, {1, 1}}, {{0, 3}, {1, 2}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(g->ifCossionCurrentAndLastOne(c.last, c.path), c.mayRun) << c.what;
}

TEST_F(Gravity, RefillReusesClearedSpritesAndKeepsClosedColumnsEmpty) {
    LevelPlan plan;
    plan.spawn = "(x,2)";
    start("refill", plan, {kRow5, kRow5, kRow5, {".", ".", "0", ".", "."}, {".", "0", ".", "0", "."}});
    const std::size_t sprites = g->pieceArray->count();
    play(3, 2, 4, 2);
    EXPECT_EQ(h.pieceAt(0, 2), nullptr);  // column 2 takes no new pieces
    for (int c : {0, 1, 3, 4})
        for (int r = 0; r < 5; ++r) EXPECT_NE(h.pieceAt(r, c), nullptr) << r << "," << c;
    // Three cleared, two needed: nothing new was made and the third sprite
    // waits hidden under a negative key for the next refill.
    EXPECT_EQ(g->pieceArray->count(), sprites);
    EXPECT_TRUE(g->clearSet.empty());
    ASSERT_FALSE(g->effectSet.empty());
    for (const ARRANGE_FOR& rec : g->effectSet) {
        EXPECT_LT(rec.row, 0);
        EXPECT_FALSE(rec.piece->isVisible());
        EXPECT_EQ(rec.piece->getTag(), -500);
    }
}

}  // namespace

namespace {

// Portals that feed each other in a ring would keep pieces circling for
// ever. The level reader refuses such files; should a ring reach the board
// all the same, the fall step gives up after far more waves than any board
// needs.
TEST_F(Gravity, PortalRingDoesNotHangTheMove) {
    LevelPlan plan;
    plan.iceOnly1 = cells({{0, 0}, {0, 1}});
    start("ring", plan,
          {{"./1", "./1", ".", "."}, {".", ".", ".", "0"}, {".", ".", ".", "0"}, {"U", ".", "0", "."}});
    g->doorList = {DoorRecord{3, 0, 0, 1}, DoorRecord{3, 1, 0, 0}};
    h.drag(3, 2, 3, 3);
    ASSERT_EQ(h.stepUntilIdle(60 * 60), Rest::Idle);
    EXPECT_TRUE(h.isIdle());
    EXPECT_EQ(session(g).left(), 19);
}

}  // namespace

namespace {

// Spare sprites waiting for a later refill are not pieces cleared by this
// move, so they do not bring the next juice box closer.
TEST_F(Gravity, SparesAreNotCountedAsClearedAgain) {
    LevelPlan plan;
    plan.spawn = "(x,2)";
    start("spares_count", plan, {kRow5, kRow5, kRow5, {".", ".", "0", ".", "."}, {".", "0", ".", "0", "."}});
    const int before = g->piecesSinceJuiceBox;
    play(3, 2, 4, 2);
    ASSERT_FALSE(g->effectSet.empty());
    EXPECT_EQ(g->piecesSinceJuiceBox - before, 3);
    // A cleared sprite parked as a spare is used first by the next fall step,
    // which sees it in its records but must not count it.
    const int afterMove = g->piecesSinceJuiceBox;
    g->scorePending = true;
    g->dealDsy(0);
    EXPECT_EQ(g->piecesSinceJuiceBox, afterMove);
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
}

}  // namespace

namespace {

// A collected juice box keeps its looks when its sprite is recycled, so it
// drops in again at the top of its column.
TEST_F(Gravity, CollectedJuiceBoxComesBackAtTheTopOfItsColumn) {
    LevelPlan plan;
    plan.spawn = "";
    start("juice_again", plan, {kRow5, kRow5, kRow5, kRow5, {".", ".", "J1", ".", "."}});
    SpriteEx* juice = h.pieceAt(4, 2);
    SpriteEx* above = h.pieceAt(3, 2);
    g->touchLocked = true;
    g->clearSet.insert({4, 2, juice});
    g->afterEffect();
    ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
    EXPECT_EQ(h.pieceAt(0, 2), juice);
    EXPECT_EQ(juice->getType(), kTypeJuice1);
    EXPECT_TRUE(juice->isVisible());
    EXPECT_EQ(h.pieceAt(4, 2), above);
}

}  // namespace
