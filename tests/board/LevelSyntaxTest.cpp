// The level file's value syntaxes and the piece catalogue's helpers.
#include <gtest/gtest.h>

#include "board/BoardHelpers.h"
#include "board/LevelSyntax.h"
#include "platform/Log.h"

namespace {

// Calls the helpers that read level values, judge portals, name piece pictures and work out flight
// geometry directly on literal inputs, without starting a level. Most tests walk a table of inputs
// and expected results, and a failing row prints its text, code or label. The tests share no state
// but the global log switch, which this guard turns quiet for its scope. Its destructor sets the
// switch to false whatever it was before, so guards must not be nested.
struct QuietLog {
    QuietLog() { eng::setLogQuiet(true); }
    ~QuietLog() { eng::setLogQuiet(false); }
};

// Keeps the order and the duplicates, which a set would lose, so the table can check that
// "(1,1)(1,1)" yields two entries.
std::vector<std::pair<int, int>> pairs(const std::vector<rowAndCol>& v) {
    std::vector<std::pair<int, int>> out;
    for (const rowAndCol& c : v) out.emplace_back(c.row, c.col);
    return out;
}

TEST(LevelSyntax, CellLists) {
    QuietLog quiet;
    struct Case {
        const char* text;
        bool allowX;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"(3,4)(5,6)", false, {{3, 4}, {5, 6}}},  // ten characters: two entries
        {"(3,4)(5,", false, {{3, 4}}},            // eight: the remainder is ignored
        {"(x,2)", true, {{-1, 2}}},               // "x" closes a column
        {"(x,2)", false, {}},                     // but only where allowed
        {"(2,x)", true, {}},                      // never in the column
        {"0", false, {}},
        {"", false, {}},
        {"(a,b)(1,1)", false, {{1, 1}}},          // a bad entry is skipped, not the list
        {"(9,9)(4,7)(4,4)", false, {{4, 4}}},     // off the 7x7 board
        {"(1,1)(1,1)", false, {{1, 1}, {1, 1}}},  // duplicates are the caller's affair
        {"x3y4z", false, {{3, 4}}},               // separators are not read
    };
    // Entries are five characters wide, with the row at offset 1 and the column at offset 3, which
    // is why "x3y4z" reads as (3, 4). Bounds of 7 by 7 allow 0 to 6, so (4,7) is dropped while
    // (4,4) stays.
    for (const Case& c : cases) {
        EXPECT_EQ(pairs(parseCellList(c.text, c.allowX, BoardBounds{7, 7}, "test")), c.cells) << c.text;
    }
}

TEST(LevelSyntax, DigitAndPortalLists) {
    QuietLog quiet;
    EXPECT_EQ(parseDigitList("1,7", 9, "t"), (std::vector<int>{1, 7}));
    // Values stand at even offsets, so the 7 at offset 1 is passed over as a separator.
    EXPECT_EQ(parseDigitList("17", 9, "t"), (std::vector<int>{1}));
    // A text of just "0" stands for an empty list, not for index 0.
    EXPECT_EQ(parseDigitList("0", 9, "t"), (std::vector<int>{}));
    // The letter and the 8, which is beyond the limit of 5, are skipped one by one and the 3
    // between them survives.
    EXPECT_EQ(parseDigitList("x,3,8", 5, "t"), (std::vector<int>{3}));

    // Of four entries only the first holds: the second exits at column 9 of an eight-wide board,
    // the third has a letter, the fourth is cut short.
    const auto doors = parsePortalList("(2,3,4,5)(2,4,4,9)(a,1,2,3)(1,1,2,", BoardBounds{8, 8}, "t");
    // Must be an ASSERT, because the lines below index doors[0].
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].entryRow, 2);
    EXPECT_EQ(doors[0].entryCol, 3);
    EXPECT_EQ(doors[0].exitRow, 4);
    EXPECT_EQ(doors[0].exitCol, 5);
    EXPECT_TRUE(parsePortalList("0", BoardBounds{8, 8}, "t").empty());
}

// Exits may lie anywhere; only portals a piece could fall round for ever
// (straight down, or sliding under obstacles), or an exit where no cell is,
// are refused.
TEST(LevelSyntax, PortalsThatKeepAPieceFallingForEver) {
    const std::string off = ": the exit is in a missing row or column";
    const std::string ring = " can keep a piece falling round for ever";
    // These close a loop for (8,4)->(1,2): from (1,2) a piece slides under the box at (1,3) to
    // (2,3), falls to (5,3), slides under the box at (5,4) to (6,4) and drops to (8,4) again.
    const std::vector<rowAndCol> twoBoxes{{5, 4}, {1, 3}};
    const struct {
        const char* what;
        // Each record is entry row, entry column, exit row, exit column.
        std::vector<DoorRecord> doors;
        std::set<int> missRows, missCols;
        std::vector<rowAndCol> obstacles;
        // The whole expected message, naming just the portals at fault; empty when the list is
        // accepted.
        std::string trap;
    } cases[] = {
        {"down and across a missing row, as shipped", {{3, 0, 5, 7}}, {4}, {}, {}, ""},
        {"down its own column", {{5, 2, 6, 2}}, {}, {}, {}, ""},
        {"sideways", {{4, 1, 4, 3}}, {}, {}, {}, ""},
        {"up into another column", {{8, 4, 1, 2}}, {}, {}, {}, ""},
        {"up, then sliding under two boxes back onto the entry",
         {{8, 4, 1, 2}},
         {},
         {},
         twoBoxes,
         "portal (8,4)->(1,2)" + ring},
        {"sideways with a box beside the exit: slides only go down", {{4, 1, 4, 3}}, {}, {}, {{0, 2}}, ""},
        {"onto its own entry: a piece there stays", {{2, 2, 2, 2}}, {}, {}, {}, ""},
        {"bottom to the top of its own column", {{9, 4, 0, 4}}, {}, {}, {}, "portal (9,4)->(0,4)" + ring},
        {"two falling into each other",
         {{5, 1, 2, 3}, {6, 3, 1, 1}},
         {},
         {},
         {},
         "portals (5,1)->(2,3), (6,3)->(1,1)" + ring},
        {"two whose exits are each other's entries",
         {{4, 4, 4, 6}, {4, 6, 4, 4}},
         {},
         {},
         {},
         "portals (4,4)->(4,6), (4,6)->(4,4)" + ring},
        {"a ring behind a way in", {{0, 0, 9, 4}, {9, 4, 0, 4}}, {}, {}, {}, "portal (9,4)->(0,4)" + ring},
        {"a ring whose entry is in a missing row is never reached", {{9, 4, 0, 4}}, {9}, {}, {}, ""},
        {"only the first portal of an entry is taken",
         {{5, 1, 7, 7}, {5, 1, 2, 3}, {6, 3, 1, 1}},
         {},
         {},
         {},
         ""},
        {"into a missing row", {{3, 0, 4, 0}}, {4}, {}, {}, "portal (3,0)->(4,0)" + off},
        {"into a missing column", {{3, 0, 5, 7}}, {4}, {7}, {}, "portal (3,0)->(5,7)" + off},
        {"an entry in a missing row is never reached", {{4, 0, 5, 7}}, {4}, {}, {}, ""},
        {"none", {}, {}, {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(portalTrap(c.doors, PortalBoard{10, c.missRows, c.missCols, c.obstacles}), c.trap);
    }
    // A hostile file's list of 50,000 portals is judged by the first of each
    // entry, at once.
    std::vector<DoorRecord> many(50000, DoorRecord{9, 4, 0, 4});
    // A harmless portal goes first, so the answer must name the ring behind it, and name it once
    // despite the 50,000 copies.
    many.insert(many.begin(), DoorRecord{9, 5, 8, 0});
    EXPECT_EQ(portalTrap(many, PortalBoard{}), "portal (9,4)->(0,4)" + ring);
}

TEST(LevelSyntax, LeadingNumbers) {
    const std::pair<const char*, int> table[] = {{"8", 8},
                                                 {"10x", 10},
                                                 {" 7", 7},
                                                 {"x7", 0},
                                                 {"", 0},
                                                 {"-3", -3},
                                                 {"99999999999999999999", 1000000000},
                                                 {"-99999999999999999999", -1000000000}};
    // Text after the digits is ignored, no leading number gives 0, and values too big for an int
    // stop at 1000000000 either way.
    for (auto [text, value] : table) EXPECT_EQ(leadingNumber(text), value) << text;
    EXPECT_EQ(leadingNumber(nullptr), 0);
}

TEST(LevelSyntax, SwitchAndColours) {
    EXPECT_TRUE(isSwitchOn("true"));
    // The match is exact and case-sensitive, so "True" and "1" leave a switch off.
    for (const char* off : {"True", "1", "", "false"}) EXPECT_FALSE(isSwitchOn(off)) << off;
    EXPECT_FALSE(isSwitchOn(nullptr));

    // The count does not simply grow with the level: 8 has five colours, 9 has six, 38 only three.
    const std::pair<int, int> table[] = {{38, 3}, {52, 4}, {98, 4}, {9, 6},  {10, 6},
                                         {1, 5},  {8, 5},  {26, 5}, {96, 5}, {150, 6}};
    for (auto [level, colours] : table) EXPECT_EQ(colourCountForLevel(level), colours) << level;
}

TEST(PieceCatalogue, PictureHelpers) {
    // Sentinels: both are passed by reference, and a code without a plain picture must leave them
    // untouched.
    std::string pic = "unchanged";
    int type = 999;
    for (int code : {6, 12, 24, 29, -113, -1}) {
        GetWhichColorAndFrame(code, pic, type);
        EXPECT_EQ(pic, "unchanged") << code;
        EXPECT_EQ(type, 999) << code;
    }
    const std::pair<int, const char*> plain[] = {{0, "fruit1.png"},
                                                 {5, "fruit6.png"},
                                                 {-100, "barrier.png"},
                                                 {-103, "ice.png"},
                                                 {-105, "universalFruit.png"},
                                                 {-106, "JuiceBox1.png"},
                                                 {-107, "JuiceBox2.png"}};
    for (auto [code, name] : plain) {
        GetWhichColorAndFrame(code, pic, type);
        EXPECT_EQ(pic, name);
        EXPECT_EQ(type, code);
    }

    // Negative codes never count as special (kind <= 0).
    for (int code : {-105, -106, -107, -113}) EXPECT_LE(code / 6, 0) << code;

    // The new type is colour + 6 * (shape + 1): 2 + 6 = 8 here, and 5 + 18 = 23 for the next call.
    accordingTypeToMoreType(2, 0, type, pic);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(pic, "fruit3_blow.png");
    accordingTypeToMoreType(5, 2, type, pic);
    EXPECT_EQ(type, 23);
    EXPECT_EQ(pic, "fruit6_vSprint.png");
    accordingTypeToMoreType(1, 3, type, pic);  // no such shape: unchanged
    EXPECT_EQ(type, 23);
    // Returns the name and also writes the type, 12 for colour 0, over the 23 left by the calls
    // above.
    EXPECT_EQ(getVorHsprite(false, 0, type), "fruit1_hSprint.png");
    EXPECT_EQ(type, 12);

    // The code splits into kind (code / 6) and colour (code % 6): 7 is kind 1, colour 1, hence
    // fruit2. Codes below 6 or from 30 up give an empty name.
    EXPECT_EQ(arrcordingDstGetFilename(7), "fruit2_blow.png");
    EXPECT_EQ(arrcordingDstGetFilename(17), "fruit6_hSprint.png");
    EXPECT_EQ(arrcordingDstGetFilename(24), "fruit1_Step.png");
    EXPECT_EQ(arrcordingDstGetFilename(5), "");
    EXPECT_EQ(arrcordingDstGetFilename(30), "");
    EXPECT_EQ(getBaseColor(-105), "fruit1.png");
    EXPECT_EQ(getBaseColor(6), "");
    // Pictures exist for 0 to 15 inclusive; either side gives an empty name.
    EXPECT_EQ(acrrodingStep(0), "Num0.png");
    EXPECT_EQ(acrrodingStep(15), "Num15.png");
    EXPECT_EQ(acrrodingStep(16), "");
    EXPECT_EQ(acrrodingStep(-1), "");
}

TEST(PieceCatalogue, FlightGeometry) {
    // Degrees run clockwise from straight up, so up and to the right is +45 and down and to the
    // left is -135.
    EXPECT_NEAR(accordingFromTwoPoint({0, 0}, {0, 10}), 0, 1e-4);
    EXPECT_NEAR(accordingFromTwoPoint({0, 0}, {10, 10}), 45, 1e-3);
    EXPECT_NEAR(accordingFromTwoPoint({0, 0}, {10, -10}), -45 + 90 + 90, 1e-3);  // d = -45 -> 135
    EXPECT_NEAR(accordingFromTwoPoint({0, 0}, {-10, -10}), -135, 1e-3);          // d = 45 -> -135
    EXPECT_EQ(accordingFromTwoPoint({4, 4}, {4, 4}), 0);                         // no direction

    // The result is the midpoint moved by the distance along n scaled to length one: (0, 5) + 5 *
    // (1, 0) = (5, 5).
    const eng::Vec2 up = GetPointWithStartAndEndAndDis({0, 0}, {0, 10}, 5);  // n = (10, 0)
    EXPECT_NEAR(up.x, 5, 1e-5);
    EXPECT_NEAR(up.y, 5, 1e-5);
    const eng::Vec2 right = GetPointWithStartAndEndAndDis({0, 0}, {10, 0}, 5);  // n = (0, 10)
    EXPECT_NEAR(right.x, 5, 1e-5);
    EXPECT_NEAR(right.y, 5, 1e-5);
    // With no length to divide by, the fallback direction gives (3, 3) + 2 * (1, 0) = (5, 3).
    const eng::Vec2 same = GetPointWithStartAndEndAndDis({3, 3}, {3, 3}, 2);  // zero length: (1, 0)
    EXPECT_NEAR(same.x, 5, 1e-5);
    EXPECT_NEAR(same.y, 3, 1e-5);
}

}  // namespace
