// Board layouts as text, the way BoardDump writes boards: the simulator's
// --layout file and the tests' fixtures become a BoardPreset.
#pragma once

#include <string>

#include "board/BoardPreset.h"

// One board token. Piece tokens fill `out` and return true with `isPiece`;
// tokens the level decides ("?", ".", "~", "#3", "X", a netted "4N" is a
// colour) return true without a piece. False for a malformed token.
bool parseBoardToken(const std::string& token, PresetPiece& out, bool& isPiece);
// A grid of tokens, one row a line, separated by blanks. False with `error`
// naming the first bad token.
bool parseBoardLayout(const std::string& text, BoardPreset& out, std::string& error);
