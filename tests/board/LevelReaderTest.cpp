// The level reader on real sessions: fixture files in, session sets and
// nodes out; hostile files refused or played without a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "resolve/HintedSwap.h"
#include "support/LevelHarness.h"
#include "support/Scratch.h"

namespace {

std::set<std::pair<int, int>> cellsOf(const std::set<rowAndCol>& s) {
    std::set<std::pair<int, int>> out;
    for (const rowAndCol& c : s) out.emplace(c.row, c.col);
    return out;
}

// A fixture level copied in under the given level number, not waiting for play.
LevelHarness::Options fixture(const std::string& name, int level = 11) {
    LevelHarness::Options o;
    o.level = level;
    o.levelFile = fixturePath("levels/" + name);
    o.waitForStart = false;
    return o;
}

std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = scratchFile(name);
    std::ofstream(path) << text;
    return path;
}

// plain5x5.xml with one attribute of LEVEL1 replaced.
std::string plainWith(const std::string& attr, const std::string& value) {
    std::ifstream in(fixturePath("levels/plain5x5.xml"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = attr + "=\"";
    const std::size_t at = text.find(key) + key.size();
    text.replace(at, text.find('"', at) - at, value);
    return text;
}

TEST(LevelReader, ListsIntoSessionSets) {
    eng::setLogQuiet(true);
    LevelHarness h;
    ASSERT_TRUE(h.start(fixture("lists.xml"))) << h.error();
    GameScene* g = h.scene();
    EXPECT_EQ(g->maxRow, 8);
    EXPECT_EQ(g->maxCol, 8);

    // Ten characters give two cells; eight give one; "x" is row -1.
    EXPECT_EQ(cellsOf(g->obstacleCells), (std::set<std::pair<int, int>>{{3, 4}, {5, 6}, {1, 1}, {7, 7}}));
    EXPECT_EQ(cellsOf(g->fixedCells), (std::set<std::pair<int, int>>{{7, 7}}));
    EXPECT_EQ(cellsOf(g->spawnCells), (std::set<std::pair<int, int>>{{-1, 2}, {0, 3}}));
    EXPECT_EQ(cellsOf(g->juiceSpawnCells), (std::set<std::pair<int, int>>{{-1, 5}}));
    EXPECT_EQ(cellsOf(g->countdownCells), (std::set<std::pair<int, int>>{{6, 6}}));
    EXPECT_EQ(g->missRows, (std::set<int>{1, 7}));
    EXPECT_EQ(g->missCols, (std::set<int>{0}));  // "02": the 2 stands at an odd offset
    // haved="True" and haved="1" switch their elements off.
    EXPECT_TRUE(g->netCells.empty());
    EXPECT_EQ(h.iceAt(4, 4), nullptr);
    ASSERT_EQ(g->doorList.size(), 2u);
    EXPECT_EQ(g->doorList[1].entryCol, 4);
    EXPECT_EQ(g->doorList[1].exitCol, 6);

    SpriteEx* metal = h.obstacleAt(3, 4);
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->getType(), kTypeBox);
    EXPECT_EQ(metal->getbarrierLifeSef(), 3);
    EXPECT_EQ(metal->getBarrierIce(), 2);
    EXPECT_EQ(metal->getLocalZOrder(), 4);
    EXPECT_EQ(h.obstacleAt(1, 1)->getbarrierLifeSef(), 2);
    SpriteEx* fixed = h.obstacleAt(7, 7);
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->isVisible());
    EXPECT_EQ(fixed->getbarrierLifeSef(), -1);
    EXPECT_EQ(g->obstacleList.size(), 4u);

    SpriteEx* ice = h.iceAt(5, 1);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getType(), kTypeIce);
    EXPECT_EQ(ice->geticeLifeSef(), 1);
    EXPECT_EQ(ice->geticeLevelDeal(), 1);
    EXPECT_EQ(h.iceAt(6, 3)->geticeLifeSef(), 0);
    EXPECT_EQ(cellsOf(g->iceOnlyCells), (std::set<std::pair<int, int>>{{5, 1}, {6, 1}, {6, 3}}));
    EXPECT_EQ(h.pieceAt(5, 1), nullptr);  // ice without others: no piece dealt

    // Cell (0, 0) of an 8x8 board on the 480x720 screen: origin (32, 542).
    EXPECT_FLOAT_EQ(g->boardOriginX, 240 - 4 * 52);
    EXPECT_FLOAT_EQ(g->boardOriginY, 360 + 4 * 52 - 26);
    EXPECT_EQ(metal->getPosition(),
              eng::Vec2(g->boardOriginX + 52 * 4 + 26, g->boardOriginY - (52 * 3 + 26)));
}

TEST(LevelReader, ModeColoursAndProfileData) {
    eng::setLogQuiet(true);
    struct Case {
        std::string continal;
        int level;
        bool countsMoves;
        int colours;
    } cases[] = {{"0", 38, true, 3}, {"1", 52, false, 4}, {"60", 9, false, 6}, {"", 1, false, 5}};
    for (const Case& c : cases) {
        LevelHarness h;
        LevelHarness::Options o;
        o.level = c.level;
        o.levelFile = writeTemp("reader_mode.xml", plainWith("continal", c.continal));
        o.waitForStart = false;
        ASSERT_TRUE(h.start(o)) << h.error();
        EXPECT_EQ(h.session().countsMoves(), c.countsMoves) << "continal=" << c.continal;
        EXPECT_EQ(h.scene()->colourCount, c.colours) << "level " << c.level;
    }
}

TEST(LevelReader, BestScoreAndTutorialFromProfile) {
    eng::setLogQuiet(true);
    std::ifstream in(std::string(PT_ASSETS_DIR) + "/PermanentData.xml");
    std::string profile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string record = "<level2 bestscore=\"0\"";
    ASSERT_NE(profile.find(record), std::string::npos);
    profile.replace(profile.find(record), record.size(), "<level2 bestscore=\"4321\"");
    const std::string profilePath = writeTemp("reader_profile.xml", profile);

    for (bool tutorials : {false, true}) {
        LevelHarness h;
        LevelHarness::Options o;
        o.level = 2;
        o.profileFile = profilePath;
        o.keepTutorials = tutorials;
        o.waitForStart = false;
        ASSERT_TRUE(h.start(o)) << h.error();
        EXPECT_EQ(h.scene()->bestScore, 4321);
        EXPECT_EQ(h.session().tutorialPending(), tutorials);
    }
    // Level 6 has no tutorial whatever the profile says.
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 6;
    o.keepTutorials = true;
    o.waitForStart = false;
    ASSERT_TRUE(h.start(o)) << h.error();
    EXPECT_FALSE(h.session().tutorialPending());
}

TEST(LevelReader, RefusesFilesItCannotBuildABoardFrom) {
    eng::setLogQuiet(true);
    for (const char* name : {"broken_not_xml.xml", "broken_no_level1.xml", "broken_no_ice.xml",
                             "broken_size_zero.xml", "broken_size_eleven.xml", "broken_size_text.xml"}) {
        LevelHarness h;
        EXPECT_FALSE(h.start(fixture(name))) << name;
        GameScene* g = h.scene();
        ASSERT_NE(g, nullptr) << name;
        EXPECT_FALSE(g->getBoardReady()) << name;
        EXPECT_EQ(g->getChildByTag(-111), nullptr) << name;  // no board shown
        EXPECT_TRUE(session(g).touchLocked()) << name;
        eng::Headless::step(120);  // nothing scheduled trips over the missing board
    }
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 151;  // past the 150 shipped
    EXPECT_FALSE(h.start(o));
}

// Portals through which a piece could fall round for ever, in a ring of
// portals or by sliding round boxes, and one into a missing column (a piece
// where no cell is) are refused before a board is built. Every other portal
// list plays and comes to rest: exits below, beside or above their entries.
TEST(LevelReader, RefusesOnlyPortalsThatKeepPiecesFallingForEver) {
    eng::setLogQuiet(true);
    std::ifstream in(fixturePath("levels/plain5x5.xml"));
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string everyCellDown, everyCellAnywhere;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (r < 4)
                everyCellDown += "(" + std::to_string(r) + "," + std::to_string(c) + "," +
                                 std::to_string(r + 1) + "," + std::to_string(4 - c) + ")";
            everyCellAnywhere += "(" + std::to_string(r) + "," + std::to_string(c) + "," +
                                 std::to_string((r * 3 + c) % 5) + "," + std::to_string((c * 2 + 1) % 5) +
                                 ")";
        }
    }
    const struct {
        std::string doors;
        const char* missCol;
        bool plays;
    } cases[] = {
        {"(4,1,0,1)", "0", false},           // bottom row to the top of its column
        {"(3,0,0,4)(2,4,0,0)", "0", false},  // two columns feeding each other
        {"(1,0,3,4)", "4", false},           // into a missing column
        {everyCellAnywhere, "0", false},
        {"(4,1,0,3)", "0", true},           // up into a column that leads nowhere back
        {"(4,1,4,3)", "0", true},           // sideways along the bottom row
        {"(2,0,2,4)(4,4,0,1)", "0", true},  // sideways, then up: a way that never comes back
        {"(1,0,3,4)", "0", true},
        {everyCellDown, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doors);
        std::string text = plain;
        text.insert(text.find("</LEVEL1>"), "<door>" + c.doors + "</door>");
        if (std::string(c.missCol) != "0") {
            const std::string off = "<missCol haved=\"false\"><missCol1>0<";
            text.replace(text.find(off), off.size(),
                         "<missCol haved=\"true\"><missCol1>" + std::string(c.missCol) + "<");
        }
        LevelHarness h;
        LevelHarness::Options o;
        o.level = 11;
        o.levelFile = writeTemp("reader_portals.xml", text);
        EXPECT_EQ(h.start(o), c.plays);
        EXPECT_EQ(h.scene()->getBoardReady(), c.plays);
        for (int move = 0; c.plays && move < 5; ++move) {
            int r1, c1, r2, c2;
            ASSERT_TRUE(hintedSwap(*h.scene(), r1, c1, r2, c2));
            h.drag(r1, c1, r2, c2);
            ASSERT_EQ(h.stepUntilIdle(60 * 30), Rest::Idle) << "move " << move;
        }
    }
    // The layout that kept a move going for five minutes, with no ring.
    LevelHarness h;
    EXPECT_FALSE(h.start(fixture("portal_up_past_boxes.xml")));
    EXPECT_FALSE(h.scene()->getBoardReady());
}

// A level number the game has no level for is refused before it names a
// file or a profile record (2147483647 used to overflow on the way).
TEST(LevelReader, RefusesLevelNumbersOutsideTheGame) {
    eng::setLogQuiet(true);
    for (int level : {0, 151, 2147483647}) {
        LevelHarness h;
        EXPECT_FALSE(h.start(fixture("plain5x5.xml", level))) << level;
        EXPECT_FALSE(h.scene()->getBoardReady()) << level;
    }
}

TEST(LevelReader, SkipsBadEntriesAndOverlapsButPlays) {
    eng::setLogQuiet(true);
    {
        LevelHarness h;
        ASSERT_TRUE(h.start(fixture("broken_entries.xml"))) << h.error();
        GameScene* g = h.scene();
        EXPECT_EQ(cellsOf(g->obstacleCells), (std::set<std::pair<int, int>>{{1, 1}}));
        EXPECT_TRUE(g->missRows.empty());
        EXPECT_TRUE(g->spawnCells.empty());
        EXPECT_TRUE(g->doorList.empty());
        h.stepUntilIdle(60 * 30);
    }
    {
        LevelHarness h;
        ASSERT_TRUE(h.start(fixture("broken_overlaps.xml"))) << h.error();
        GameScene* g = h.scene();
        // One obstacle node per cell, the first listing wins.
        EXPECT_EQ(h.obstacleAt(1, 1)->getbarrierLifeSef(), 3);
        EXPECT_EQ(g->obstacleList.size(), 2u);
        // Never a piece over a box; the net over the box holds no fruit.
        EXPECT_EQ(h.pieceAt(2, 2), nullptr);
        EXPECT_FALSE(h.obstacleAt(1, 1)->getBothBarrAndCustom());
        // One ice sheet at (4, 4), the first listing.
        EXPECT_EQ(h.iceAt(4, 4)->geticeLifeSef(), 1);
        int sheets = 0, obstacleNodes = 0;
        for (eng::Node* n : g->boardBatch->getChildren()) {
            if (n->getTag() == 4 * 6 + 4 + 100) ++sheets;
            if (n->getTag() == 1 * 6 + 1 + 200) ++obstacleNodes;
        }
        EXPECT_EQ(sheets, 1);
        EXPECT_EQ(obstacleNodes, 1);
        h.stepUntilIdle(60 * 30);
    }
}

}  // namespace
