// The board as text, one string per row, cells separated by one space. Used
// by the simulator's output and by tests, so both read boards alike.
//
// Piece layer: "0".."5" plain fruit; colour + "B" bomb, "H" / "V" line
// blasters, "C" + countdown (e.g. "3C12"); "U" universal; "J1", "J2" juice
// boxes. Without a piece, the obstacle layer: "#3" "#2" "#1" boxes, "X" a
// fixed blocker, colour + "N" a netted fruit. "." an empty playable cell,
// "~" a cell of a missing row or column. Ice appends "/2" or "/1".
#pragma once

#include <string>
#include <vector>

class GameScene;

std::string cellToken(const GameScene& scene, int row, int col);
std::vector<std::string> boardRows(const GameScene& scene);
