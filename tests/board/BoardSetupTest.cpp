// Board setup: the deal never leaves a ready line, tiles and clipping cover
// only playable cells, and the decorations stand where the level says.
#include <gtest/gtest.h>

#include <fstream>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "support/LevelHarness.h"
#include "support/Scratch.h"

namespace {

// Colour of a fruit (plain, special or countdown, netted or not) or -1.
int fruitColour(LevelHarness& h, int r, int c) {
    SpriteEx* p = h.pieceAt(r, c);
    if (!p) {
        p = h.obstacleAt(r, c);
        if (p && !p->getBothBarrAndCustom()) p = nullptr;
    }
    return p && p->getType() >= 0 ? p->getType() % 6 : -1;
}

// "(r, c) horizontal" for the first line of three found, "" for none.
std::string firstLine(LevelHarness& h) {
    GameScene* g = h.scene();
    for (int r = 0; r < g->maxRow; ++r) {
        for (int c = 0; c < g->maxCol; ++c) {
            const int k = fruitColour(h, r, c);
            if (k < 0) continue;
            if (c + 2 < g->maxCol && fruitColour(h, r, c + 1) == k && fruitColour(h, r, c + 2) == k)
                return "(" + std::to_string(r) + ", " + std::to_string(c) + ") horizontal";
            if (r + 2 < g->maxRow && fruitColour(h, r + 1, c) == k && fruitColour(h, r + 2, c) == k)
                return "(" + std::to_string(r) + ", " + std::to_string(c) + ") vertical";
        }
    }
    return "";
}

LevelHarness::Options dealOnly(int level, int seed) {
    LevelHarness::Options o;
    o.level = level;
    o.clockStart = seed;
    o.waitForStart = false;
    return o;
}

TEST(Deal, NoReadyLineOnAnyShippedBoard) {
    eng::setLogQuiet(true);
    for (int level = 1; level <= 10; ++level) {
        for (int seed = 1; seed <= 12; ++seed) {
            LevelHarness h;
            ASSERT_TRUE(h.start(dealOnly(level, seed * 7919))) << h.error();
            EXPECT_EQ(firstLine(h), "") << "level " << level << " seed " << seed << "\n" << h.boardString();
            // Only the first colourCount colours are dealt.
            GameScene* g = h.scene();
            for (int r = 0; r < g->maxRow; ++r)
                for (int c = 0; c < g->maxCol; ++c) EXPECT_LT(fruitColour(h, r, c), g->colourCount);
        }
    }
}

TEST(Deal, ThreeColoursStillAvoidLines) {
    eng::setLogQuiet(true);
    for (int seed = 1; seed <= 20; ++seed) {
        LevelHarness h;
        LevelHarness::Options o = dealOnly(38, seed);
        o.levelFile = fixturePath("levels/plain5x5.xml");
        ASSERT_TRUE(h.start(o)) << h.error();
        EXPECT_EQ(h.scene()->colourCount, 3);
        EXPECT_EQ(firstLine(h), "") << "seed " << seed << "\n" << h.boardString();
    }
}

// Preset fruits around a dealt cell: the cell never takes the colour that
// would complete a line, including the pair-around rules (L1 = R1, U1 = D1).
TEST(Deal, AvoidsColoursThatCompleteALine) {
    eng::setLogQuiet(true);
    struct Case {
        const char* layout;
        int row, col, forbidden;
    } cases[] = {
        {"1 ? 1 ? ?", 0, 1, 1},                                              // L1 = R1
        {"2 ? ? ? ?\n? ? ? ? ?\n2 ? ? ? ?", 1, 0, 2},                        // U1 = D1
        {"? ? 3 3 ?", 0, 1, 3},                                              // R1 = R2
        {"? ? ? ? ?\n? ? ? ? ?\n? ? ? ? ?\n4 ? ? ? ?\n4 ? ? ? ?", 2, 0, 4},  // D1 = D2
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 15; ++seed) {
            LevelHarness h;
            LevelHarness::Options o = dealOnly(11, seed);
            o.levelFile = fixturePath("levels/plain5x5.xml");
            o.layout = c.layout;
            ASSERT_TRUE(h.start(o)) << h.error();
            EXPECT_NE(fruitColour(h, c.row, c.col), c.forbidden) << c.layout << " seed " << seed;
        }
    }
}

TEST(Deal, NettedFruitsCountAsColours) {
    eng::setLogQuiet(true);
    std::ifstream in(fixturePath("levels/plain5x5.xml"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string off = "<barrierNodeNet haved=\"false\"><barrierNodeNet1>0";
    text.replace(text.find(off), off.size(), "<barrierNodeNet haved=\"true\"><barrierNodeNet1>(0,2)");
    const std::string path = scratchFile("deal_net.xml");
    std::ofstream(path) << text;
    for (int seed = 1; seed <= 15; ++seed) {
        LevelHarness h;
        LevelHarness::Options o = dealOnly(11, seed);
        o.levelFile = path;
        o.layout = "5 ? 5 ? ?";  // the netted fruit at (0, 2) is colour 5
        ASSERT_TRUE(h.start(o)) << h.error();
        SpriteEx* net = h.obstacleAt(0, 2);
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->getBothBarrAndCustom());
        EXPECT_EQ(net->getType(), 5);
        EXPECT_NE(fruitColour(h, 0, 1), 5) << "seed " << seed;
    }
}

// Every colour of three excluded at (2, 2): colour 0 would complete two lines,
// 1 and 2 one each, so the deal takes 1 or 2.
TEST(Deal, PicksTheLeastHarmfulColourWhenAllAreExcluded) {
    eng::setLogQuiet(true);
    const char* layout =
        "? ? 1 ? ?\n"
        "? ? 1 ? ?\n"
        "0 0 ? 2 2\n"
        "? ? 0 ? ?\n"
        "? ? 0 ? ?";
    for (int seed = 1; seed <= 10; ++seed) {
        LevelHarness h;
        LevelHarness::Options o = dealOnly(38, seed);
        o.levelFile = fixturePath("levels/plain5x5.xml");
        o.layout = layout;
        ASSERT_TRUE(h.start(o)) << h.error();
        const int k = fruitColour(h, 2, 2);
        EXPECT_TRUE(k == 1 || k == 2) << "seed " << seed << " gave " << k;
    }
}

TEST(BoardSetup, TilesAndClippingOnlyOnPlayableCells) {
    eng::setLogQuiet(true);
    for (int level : {5, 7, 10}) {  // missing columns, a missing row, fixed blockers
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(level, 1))) << h.error();
        GameScene* g = h.scene();
        int playable = 0;
        for (int r = 0; r < g->maxRow; ++r) {
            for (int c = 0; c < g->maxCol; ++c) {
                if (!g->isPlayableCell(r, c)) {
                    EXPECT_EQ(h.pieceAt(r, c), nullptr) << level << ": " << r << "," << c;
                    continue;
                }
                ++playable;
            }
        }
        EXPECT_LT(playable, g->maxRow * g->maxCol);
        int tiles = 0;
        for (eng::Node* n : g->boardBatch->getChildren()) {
            if (n->getTag() != -102) continue;
            ++tiles;
            const int col = int((n->getPositionX() - g->boardOriginX - 26) / 52);
            const int row = int((g->boardOriginY - n->getPositionY()) / 52);
            EXPECT_TRUE(g->isPlayableCell(row, col)) << level << ": tile at " << row << "," << col;
        }
        EXPECT_EQ(tiles, 2 * playable) << level;

        auto* outer = dynamic_cast<eng::ClippingNode*>(g->getChildByTag(-111));
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->getStencil()->getChildrenCount(), std::size_t(g->maxRow * g->maxCol));
        ASSERT_EQ(outer->getChildrenCount(), 1u);
        auto* inner = dynamic_cast<eng::ClippingNode*>(outer->getChildren()[0]);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getStencil()->getChildrenCount(), std::size_t(playable));
        EXPECT_EQ(g->boardBatch->getParent(), inner);
        // A point in a non-playable cell is clipped away; a playable one shows.
        for (int r = 0; r < g->maxRow; ++r) {
            for (int c = 0; c < g->maxCol; ++c) {
                const eng::Vec2 centre(g->boardOriginX + 52 * c + 26, g->boardOriginY - 52 * r);
                EXPECT_EQ(inner->isPointVisible(centre), g->isPlayableCell(r, c))
                    << level << ": " << r << "," << c;
            }
        }
    }
}

TEST(BoardSetup, DecorationsAndLists) {
    eng::setLogQuiet(true);
    {  // level 5: netted fruits and missing columns
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(5, 1))) << h.error();
        GameScene* g = h.scene();
        EXPECT_EQ(g->netCells.size(), 4u);
        for (const rowAndCol& c : g->netCells) {
            SpriteEx* net = h.obstacleAt(c.row, c.col);
            ASSERT_NE(net, nullptr);
            EXPECT_TRUE(net->getBothBarrAndCustom());
            EXPECT_EQ(net->getBarrierIce(), 2);
            EXPECT_NE(net->getChildByTag(3), nullptr);  // the net picture
            EXPECT_FALSE(g->pieceArray->containsObject(net));
            EXPECT_EQ(h.pieceAt(c.row, c.col), nullptr);
        }
        EXPECT_EQ(g->obstacleList.size(), 4u);
        EXPECT_EQ(g->rowSweepUsed.size(), 9u);
        EXPECT_EQ(g->colSweepUsed.size(), 9u);
        for (int tag : {-602, -608, -609, -610}) {
            eng::Node* m = g->boardBatch->getChildByTag(tag);
            ASSERT_NE(m, nullptr) << tag;
            EXPECT_FALSE(m->isVisible());
        }
    }
    {  // level 7: eight portals, four pulsing rings each over a still mouth at
       // each end, warm where pieces go in
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(7, 1))) << h.error();
        eng::Node* decor = h.scene()->getChildByTag(-114);
        ASSERT_NE(decor, nullptr);
        int rings = 0, warmMouths = 0, coolMouths = 0;
        for (eng::Node* n : decor->getChildren()) {
            if (n->getNumberOfRunningActions() > 0) {
                ++rings;
                continue;
            }
            (n->getColor() == eng::Color3B(255, 255, 255) ? coolMouths : warmMouths) += 1;
        }
        EXPECT_EQ(rings, 32);
        EXPECT_EQ(warmMouths, 8);
        EXPECT_EQ(coolMouths, 8);
    }
    {  // level 8: juice exits in every column but the two marked "x"
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(8, 1))) << h.error();
        GameScene* g = h.scene();
        EXPECT_EQ(g->goalKind, "JuiceBox");
        eng::Node* decor = g->getChildByTag(-114);
        ASSERT_NE(decor, nullptr);
        EXPECT_EQ(decor->getChildrenCount(), 6u);
        for (eng::Node* arrow : decor->getChildren()) {
            const int col = int((arrow->getPositionX() - g->boardOriginX - 26) / 52);
            EXPECT_GE(col, 1);
            EXPECT_LE(col, 6);
            EXPECT_FLOAT_EQ(arrow->getPositionY(), g->boardOriginY - (52 * 7 + 26));  // bottom row
        }
    }
    {  // level 9: countdown fruits
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(9, 1))) << h.error();
        GameScene* g = h.scene();
        for (auto [r, c] : {std::pair{2, 2}, std::pair{5, 5}}) {
            SpriteEx* p = h.pieceAt(r, c);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->getType() / 6, 4);
            EXPECT_GE(p->getisLife(), 10);
            EXPECT_LE(p->getisLife(), 15);
            EXPECT_NE(p->getChildByTag(1), nullptr);
            EXPECT_TRUE(g->pieceArray->containsObject(p));
        }
    }
}

TEST(BoardSetup, BackgroundByParity) {
    eng::setLogQuiet(true);
    for (int level : {7, 8}) {
        eng::resetAssetCounters();
        LevelHarness h;
        ASSERT_TRUE(h.start(dealOnly(level, 1))) << h.error();
        // Both backgrounds are preloaded; the one shown is the sprite's texture.
        std::vector<std::string> shown;
        for (eng::Node* n : h.scene()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            if (s && s->getTexture() && s->getTexture()->getName().rfind("gamescene/bg", 0) == 0)
                shown.push_back(s->getTexture()->getName());
        }
        EXPECT_EQ(shown, std::vector<std::string>{level % 2 ? "gamescene/bg2.png" : "gamescene/bg1.png"})
            << level;
    }
}

// The board text read back as a layout lays the same board under another
// seed: dump and preset agree on every token (nets, countdowns, ice, boxes).
TEST(BoardSetup, BoardTextRoundTripsThroughALayout) {
    eng::setLogQuiet(true);
    for (int level : {2, 5, 6, 9, 10}) {
        std::string first;
        {
            LevelHarness h;
            ASSERT_TRUE(h.start(dealOnly(level, 3))) << h.error();
            first = h.boardString();
        }
        LevelHarness h;
        LevelHarness::Options o = dealOnly(level, 4);
        o.layout = first;
        ASSERT_TRUE(h.start(o)) << h.error();
        EXPECT_EQ(h.boardString(), first) << "level " << level;
    }
}

}  // namespace
