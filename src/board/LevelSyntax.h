// The value syntaxes of a level file, parsed without touching the scene:
// cell lists (five characters an entry, row at offset 1, column at 3),
// portal lists (nine characters, four digits at offsets 1, 3, 5, 7), digit
// lists (one digit at every even offset), the "haved" switch and the number
// of colours a level deals.
//
// Hostile text never crashes these: an entry with a non-digit where a digit
// belongs, or a cell outside the board, is skipped with one log line.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "board/CellRecords.h"

struct BoardBounds {
    int rows = 10;
    int cols = 10;
};

// Entries in file order (duplicates kept; callers decide). With allowX the
// row may be "x", which stands for row -1. `what` names the list in logs.
std::vector<rowAndCol> parseCellList(const std::string& text, bool allowX, const BoardBounds& b,
                                     const char* what);
std::vector<DoorRecord> parsePortalList(const std::string& text, const BoardBounds& b, const char* what);
// Why a portal can trap or circulate pieces, or "" when it cannot. Falls
// and slides only ever take a piece lower, so while every portal leads down
// no piece can come back to a cell it left and each fall step ends. A
// portal that leads up or sideways lets pieces climb and come round again,
// through other portals or by sliding round boxes, with no ring of portals
// needed. An exit in a missing row or column leaves a piece where no cell is.
std::string portalTrap(const DoorRecord& d, const std::set<int>& missRows, const std::set<int>& missCols);
// Digits below `limit`; "0" as the whole text means empty.
std::vector<int> parseDigitList(const std::string& text, int limit, const char* what);
// "true" exactly; "True", "1" or a missing attribute are off.
bool isSwitchOn(const char* haved);
int colourCountForLevel(int level);
// "EraseGame12.xml": the file of a level, in the package's xml/ and in the data directory.
std::string levelFileName(int level);
// Leading decimal digits as atoi reads them; 0 for null.
int leadingNumber(const char* text);  // clamped to ±10^9
