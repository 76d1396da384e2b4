// The one search for swaps of two neighbouring pieces, on a grid that the
// caller reads off the board its own way (scene graph or board text): what
// a reader marks movable and coloured decides which swaps exist. A line
// counts the cells a swapped piece lands beside, never its partner's cell.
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

struct SwapAt {
    int row, col;
    bool operator==(const SwapAt&) const = default;
};

// Every swap of two movable neighbours, in row order, each cell's right
// neighbour before the one below it.
std::vector<FoundSwap> findSwaps(const SwapGrid& grid, UniversalPartner partner);

// The other cells of the lines of three or more that the piece at `from`
// makes once swapped onto `to` (row lines first); empty when it makes none
// or a cell is off the grid.
std::vector<SwapAt> lineAfterSwap(const SwapGrid& grid, SwapAt from, SwapAt to);
