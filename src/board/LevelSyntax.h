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
// row may be "x", which stands for row -1. `what` names the list in logs;
// nullptr skips bad entries without a line (a second reading of a list).
std::vector<rowAndCol> parseCellList(const std::string& text, bool allowX, const BoardBounds& b,
                                     const char* what);
std::vector<DoorRecord> parsePortalList(const std::string& text, const BoardBounds& b, const char* what);
// The lists whose cells hold an obstacle-layer node (boxes, fixed blockers,
// netted fruits), as (element, list child).
struct LevelListName {
    const char* parent;
    const char* child;
};
extern const LevelListName kObstacleLists[5];

// What the portal rule needs to know of a board: its height, its missing
// rows and columns, and the cells of its obstacles (boxes, fixed blockers,
// netted fruits), under which pieces can slide.
struct PortalBoard {
    int rows = 10;
    std::set<int> missRows, missCols;
    std::vector<rowAndCol> obstacles;
};
// Why the portals of a board, taken together, could keep a piece falling
// round for ever, or "" when they cannot. An exit may lie anywhere: below,
// beside or above its entry. A piece that comes out of an exit goes through
// the portal whose entry it stands on, or else goes down: straight down its
// column (over missing rows), or diagonally into a cell with an obstacle
// above it in its column, and through the first entry it meets. When some
// portal can lead back to itself that way, a move may never come to rest.
// The board is taken as empty (boxes break, pieces move on), so the answer
// errs on the side of refusing. An exit in a missing row or column would
// leave a piece where no cell is. Only the first portal of an entry is ever
// taken. The level reader and the level checker both ask this one rule.
std::string portalTrap(const std::vector<DoorRecord>& doors, const PortalBoard& b);
// Digits below `limit`; "0" as the whole text means empty.
std::vector<int> parseDigitList(const std::string& text, int limit, const char* what);
// "true" exactly; "True", "1" or a missing attribute are off.
bool isSwitchOn(const char* haved);
int colourCountForLevel(int level);
// "EraseGame12.xml": the file of a level, in the package's xml/ and in the data directory.
std::string levelFileName(int level);
// Leading decimal digits as atoi reads them; 0 for null.
int leadingNumber(const char* text);  // clamped to ±10^9
