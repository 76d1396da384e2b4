/*
 * Reads board text back into preset pieces. parseBoardLayout() splits the text into rows and
 * blank-separated tokens and gives each token to parseBoardToken(), which tells a piece from a
 * cell left to the level and from a malformed token. Only pieces are stored, keyed by row and
 * column.
 */
#include "kit/BoardLayout.h"

#include <sstream>

#include "board/TypeCodes.h"

namespace {

bool colourDigit(char c, int& colour) {
    if (c < '0' || c > '5') return false;
    colour = c - '0';
    return true;
}

}  // namespace

bool parseBoardToken(const std::string& raw, PresetPiece& out, bool& isPiece) {
    isPiece = false;
    // "3B/2" becomes "3B"; without a slash, find() gives npos and the whole token stays. A bare
    // "/1" leaves nothing and is refused.
    std::string t = raw.substr(0, raw.find('/'));  // ice suffix: the level lays ice
    if (t.empty()) return false;
    if (t == "?" || t == "." || t == "~" || t == "X" || t == "#1" || t == "#2" || t == "#3") {
        return true;
    }
    if (t == "U" || t == "J1" || t == "J2") {
        out.type = t == "U" ? kTypeUniversal : (t == "J1" ? kTypeJuice1 : kTypeJuice2);
        isPiece = true;
        return true;
    }
    int colour = 0;
    if (!colourDigit(t[0], colour)) return false;
    // A netted "4N" yields just type 4; the net itself is not recorded in the preset.
    if (t.size() == 1 || (t.size() == 2 && t[1] == 'N')) {
        out.type = colour;
        isPiece = true;
        return true;
    }
    if (t.size() == 2 && (t[1] == 'B' || t[1] == 'H' || t[1] == 'V')) {
        // The reverse of the dump's split: "3H" is 3 + 6 * 2 = 15.
        out.type = colour + 6 * (t[1] == 'B' ? 1 : t[1] == 'H' ? 2 : 3);
        isPiece = true;
        return true;
    }
    // "3C12" gives type 27 with countdown 12. At most two digits fit, and "3C0" and "3C16" fall
    // outside 1 to 15.
    if (t[1] == 'C' && t.size() >= 3 && t.size() <= 4) {
        int n = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            n = n * 10 + (t[i] - '0');
        }
        if (n < 1 || n > 15) return false;
        out.type = 24 + colour;
        out.countdown = n;
        isPiece = true;
        return true;
    }
    return false;
}

bool parseBoardLayout(const std::string& text, BoardPreset& out, std::string& error) {
    // Pieces already in the preset are dropped. After a bad token, those read before it remain, so
    // the result is usable only on true.
    out.pieces.clear();
    std::istringstream lines(text);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string token;
        int col = 0;
        bool any = false;
        while (cells >> token) {
            any = true;
            PresetPiece piece;
            bool isPiece = false;
            if (!parseBoardToken(token, piece, isPiece)) {
                error = "bad board token \"" + token + "\" at row " + std::to_string(row) + ", column " +
                        std::to_string(col);
                return false;
            }
            if (isPiece) out.pieces[{row, col}] = piece;
            ++col;
        }
        if (any) ++row;  // blank lines do not count as rows
    }
    return true;
}
