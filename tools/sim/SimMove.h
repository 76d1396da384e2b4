// One simulator move: "R,C>R2,C2" (a drag onto a neighbour), "tap:R,C", or
// "prop:K:R,C" (press prop bar button K, 1..4, then touch the cell) and
// "prop:5" (five more moves, no cell), "hint" (the swap the hint rule finds
// on the board as it is when the move is due; nothing when there is none),
// or "button:TAG" (press the button with that tag in the topmost dialog).
#pragma once

#include <string>

struct SimMove {
    std::string text;
    bool isTap = false;
    bool isHint = false;
    int prop = 0;           // bar button 1..5 of a prop move, 0 otherwise
    bool isButton = false;  // "button:TAG": a button of the topmost dialog
    int buttonTag = 0;
    bool hasCell = true;
    int row = 0, col = 0, row2 = 0, col2 = 0;
    bool fitsBoard(int rows, int cols) const;
};

// False with `why` for a malformed move or a drag onto a non-neighbour.
bool parseSimMove(const std::string& text, SimMove& out, std::string& why);
