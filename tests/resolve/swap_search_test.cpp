// The shared swap search on small hand-made grids: the order it lists
// swaps in, what kind each is, and the universal piece's two partner rules.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/SwapSearch.h"

namespace {

// Tokens: a digit is a movable fruit of that colour, "S<d>" a special of it,
// "<d>N" a netted fruit (lines only), "U" universal, "J" a juice box, "X" a
// movable piece of no colour, "." no piece.
SwapGrid gridOf(const std::vector<std::string>& rows) {
    SwapGrid g;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<SwapCell> cells;
        for (std::string t; in >> t;) {
            SwapCell c;
            c.movable = t != "." && t.back() != 'N';
            c.universal = t == "U";
            c.juice = t == "J";
            c.special = t[0] == 'S';
            const char d = c.special ? t[1] : t[0];
            if (d >= '0' && d <= '5') c.colour = d - '0';
            cells.push_back(c);
        }
        g.push_back(cells);
    }
    return g;
}

std::string listed(const std::vector<FoundSwap>& swaps) {
    std::string out;
    for (const FoundSwap& s : swaps)
        out += std::to_string(s.row) + std::to_string(s.col) + std::to_string(s.row2) +
               std::to_string(s.col2) + " ";
    return out;
}

TEST(SwapSearch, ListsMovableNeighboursInRowOrderRightBeforeBelow) {
    const SwapGrid g = gridOf({"0 1 .", "2 3N 4"});
    EXPECT_EQ(listed(findSwaps(g, UniversalPartner::Coloured)), "0001 0010 ");
}

TEST(SwapSearch, KindOfTheFirstSwap) {
    struct Case {
        const char* row;
        UniversalPartner partner;
        SwapKind kind;
        int run;
    };
    const Case cases[] = {
        {"1 0 1 1 1", UniversalPartner::Coloured, SwapKind::Line, 4},
        {"1 0 1 1N 2", UniversalPartner::Coloured, SwapKind::Line, 3},  // a netted fruit takes part in lines
        {"1 0 2 1 2", UniversalPartner::Coloured, SwapKind::None, 1},
        // Two of a colour swapped beside a line already there make nothing new.
        {"1 1 1 2 3", UniversalPartner::Coloured, SwapKind::None, 2},
        {"S1 U 2 3 4", UniversalPartner::Coloured, SwapKind::Combination, 1},
        {"U 2 3 4 5", UniversalPartner::Coloured, SwapKind::Universal, 1},
        {"U J 3 4 5", UniversalPartner::AnyButJuice, SwapKind::None, 0},
        {"U X 3 4 5", UniversalPartner::Coloured, SwapKind::None, 0},
        {"U X 3 4 5", UniversalPartner::AnyButJuice, SwapKind::Universal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::vector<FoundSwap> swaps = findSwaps(gridOf({c.row}), c.partner);
        ASSERT_FALSE(swaps.empty());
        EXPECT_EQ(swaps[0].kind, c.kind);
        EXPECT_EQ(swaps[0].run, c.run);
    }
}

TEST(SwapSearch, LineAfterSwapNamesTheOtherMembers) {
    const SwapGrid g = gridOf({"2 1 2 2", "1 0 1 1", "2 1 2 3"});
    auto members = [&](SwapAt from, SwapAt to) {
        std::string out;
        for (const SwapAt& m : lineAfterSwap(g, from, to))
            out += std::to_string(m.row) + std::to_string(m.col) + " ";
        return out;
    };
    // Down from (0,1): the row of four through (1,1); the column stops at the partner's cell.
    EXPECT_EQ(members({0, 1}, {1, 1}), "10 12 13 ");
    EXPECT_EQ(members({1, 0}, {1, 1}), "12 13 01 21 ");
    EXPECT_EQ(members({0, 0}, {1, 0}), "");
    EXPECT_EQ(members({0, 3}, {0, 4}), "") << "off the grid";
}

}  // namespace
