/*
 * Turns the text of one move into a SimMove and checks its cells against a board. parseSimMove
 * tries the prefixed forms first and falls back to the drag, so a text that fits no form gets the
 * drag's error. Parsing knows no board size: a caller has to ask fitsBoard as well once the board
 * is known.
 */
#include "SimMove.h"

#include <cstdlib>

namespace {

// "R,C" with two non-negative decimal numbers.
bool parseCell(const std::string& s, int& row, int& col) {
    const std::size_t comma = s.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 >= s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i != comma && (s[i] < '0' || s[i] > '9')) return false;
    }
    // Three digits a side at most, so atoi cannot overflow: "12,345" passes and "1,2345" is
    // refused.
    if (comma > 3 || s.size() - comma - 1 > 3) return false;
    row = std::atoi(s.substr(0, comma).c_str());
    col = std::atoi(s.substr(comma + 1).c_str());
    return true;
}

}  // namespace

// Moves without a cell fit any board, and so does a hint until its swap has been filled in. The
// second cell counts only for a drag; for a tap or a prop it is still 0,0.
bool SimMove::fitsBoard(int rows, int cols) const {
    auto in = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols; };
    if (!hasCell) return true;
    return in(row, col) && (isTap || prop != 0 || in(row2, col2));
}

bool parseSimMove(const std::string& text, SimMove& out, std::string& why) {
    out = SimMove();
    out.text = text;
    if (text == "hint") {
        out.isHint = true;
        out.hasCell = false;
        return true;
    }
    if (text.rfind("tap:", 0) == 0) {
        out.isTap = true;
        if (parseCell(text.substr(4), out.row, out.col)) return true;
        why = "bad move \"" + text + "\" (expected tap:R,C)";
        return false;
    }
    if (text.rfind("button:", 0) == 0) {
        const std::string tag = text.substr(7);
        char* end = nullptr;
        const long v = tag.empty() ? 0 : std::strtol(tag.c_str(), &end, 10);
        // The whole tag must be used up: "-12" passes, while "12x" leaves `end` at the x and is
        // refused.
        if (!tag.empty() && end && *end == '\0' && v >= -9999 && v <= 9999) {
            out.isButton = true;
            out.hasCell = false;
            out.buttonTag = int(v);
            return true;
        }
        why = "bad move \"" + text + "\" (expected button:TAG, TAG a whole number)";
        return false;
    }
    if (text.rfind("prop:", 0) == 0) {
        // "prop:K:R,C" for the props that act on a cell, "prop:5" for five more.
        const std::string rest = text.substr(5);
        const char k = rest.empty() ? '\0' : rest[0];
        // The size check comes before rest[1] is read. "prop:2:3,4" gives prop 2 on row 3, column
        // 4.
        if (k >= '1' && k <= '4' && rest.size() > 2 && rest[1] == ':' &&
            parseCell(rest.substr(2), out.row, out.col)) {
            out.prop = k - '0';
            return true;
        }
        if (rest == "5") {
            out.prop = 5;
            out.hasCell = false;
            return true;
        }
        why = "bad move \"" + text + "\" (expected prop:K:R,C with K 1..4, or prop:5)";
        return false;
    }
    const std::size_t arrow = text.find('>');
    if (arrow == std::string::npos || !parseCell(text.substr(0, arrow), out.row, out.col) ||
        !parseCell(text.substr(arrow + 1), out.row2, out.col2)) {
        why = "bad move \"" + text + "\" (expected R,C>R2,C2 or tap:R,C)";
        return false;
    }
    // Exactly one step along one axis: "2,3>2,4" adds up to 1, the diagonal "2,3>3,4" to 2, and a
    // drag onto its own cell to 0.
    if (std::abs(out.row - out.row2) + std::abs(out.col - out.col2) != 1) {
        why = "move " + text + " is not onto a neighbouring cell";
        return false;
    }
    return true;
}
