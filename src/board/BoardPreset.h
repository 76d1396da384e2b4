// Preset pieces for the next level session: the simulator's --layout and the
// test harness lay chosen pieces before the deal, which skips those cells as
// it skips a tutorial's (leadCells).
//
// The preset is process-wide and consumed by the next GameScene that builds
// its board (or backs out), so it never leaks into a later level.
#pragma once

#include <map>
#include <string>
#include <utility>

struct PresetPiece {
    int type = 0;        // type code
    int countdown = -1;  // countdown fruits only
};

struct BoardPreset {
    // (row, col) -> piece. A plain colour on a net cell sets the netted fruit's colour.
    std::map<std::pair<int, int>, PresetPiece> pieces;
};

// One board token. Piece tokens fill `out` and return true with `isPiece`;
// tokens the level decides ("?", ".", "~", "#3", "X", a netted "4N" is a
// colour) return true without a piece. False for a malformed token.
bool parseBoardToken(const std::string& token, PresetPiece& out, bool& isPiece);
// A grid of tokens, one row a line, separated by blanks. False with `error`
// naming the first bad token.
bool parseBoardLayout(const std::string& text, BoardPreset& out, std::string& error);

void setNextBoardPreset(const BoardPreset& preset);
BoardPreset takeBoardPreset();
