// One simulator move: "R,C>R2,C2" (a drag onto a neighbour) or "tap:R,C".
#pragma once

#include <string>

struct SimMove {
    std::string text;
    bool isTap = false;
    int row = 0, col = 0, row2 = 0, col2 = 0;
    bool fitsBoard(int rows, int cols) const;
};

// False with `why` for a malformed move or a drag onto a non-neighbour.
bool parseSimMove(const std::string& text, SimMove& out, std::string& why);
