// The arm walk and the shape classification that match detection (after a
// swap) and the cascade pass share. What a shape earns differs between the
// two (a swap's row of four gives a vertical blaster, a cascade's a
// horizontal one), so the callers turn the shape into a piece.
#pragma once

#include <vector>

#include "board/CellAccess.h"

namespace resolve {

// The cells of one colour on either side of a piece: h left then right, v up
// then down, each in walking order.
struct Arms {
    std::vector<ARRANGE_FOR> h, v;
};

// Walks out from (row, col) in the four directions while memberAt(r, c)
// names a member; a walk ends at the first non-member or the board's edge.
template <class MemberAt>
Arms walkArms(const GameScene* s, int row, int col, MemberAt memberAt) {
    Arms arms;
    auto walk = [&](int dr, int dc, std::vector<ARRANGE_FOR>& arm) {
        for (int r = row + dr, c = col + dc; cells::inBoard(s, r, c); r += dr, c += dc) {
            SpriteEx* n = memberAt(r, c);
            if (!n) break;
            arm.push_back({r, c, n});
        }
    };
    walk(0, -1, arms.h);
    walk(0, 1, arms.h);
    walk(-1, 0, arms.v);
    walk(1, 0, arms.v);
    return arms;
}

enum class MatchShape {
    None,        // no arm of two
    Three,       // one arm of exactly two: three in a line, no special
    RowLine,     // four or more along the row (vertical arm of at most one)
    ColumnLine,  // four or more along the column
    Cross,       // arms of two or more both ways: an L, T or plus
};

struct MatchKind {
    MatchShape shape = MatchShape::None;
    bool universal = false;  // five or more in a line, or a cross with an arm of four
};

// Classifies the arms and drops the arm that does not join the match (a
// lone neighbour across a line, or the shorter side of a three).
MatchKind classifyArms(Arms& arms);

}  // namespace resolve
