// The one search for swaps of two neighbouring pieces, on a grid that the
// caller reads off the board its own way (scene graph or board text): what
// a reader marks movable and coloured decides which swaps exist.
#pragma once

#include <vector>

struct SwapCell {
    bool movable = false;  // a touch can take it
    int colour = -1;       // takes part in lines; -1 otherwise
    bool special = false;  // bomb or line blaster
    bool universal = false;
    bool juice = false;
};

using SwapGrid = std::vector<std::vector<SwapCell>>;

// Combination: two specials or universal pieces. Universal: a universal
// piece with a partner it takes. Line: a line of three or more. None: the
// game plays it back.
enum class SwapKind { None, Line, Universal, Combination };

// Which partners a universal piece takes: a piece of a colour, or anything
// but a juice box.
enum class UniversalPartner { Coloured, AnyButJuice };

struct FoundSwap {
    int row, col, row2, col2;
    SwapKind kind;
    int run;  // the longest line through either cell after the swap
};

// Every swap of two movable neighbours, in row order, each cell's right
// neighbour before the one below it.
std::vector<FoundSwap> findSwaps(const SwapGrid& grid, UniversalPartner partner);
