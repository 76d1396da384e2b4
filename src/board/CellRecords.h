// Small value records for cells, kept in ordered sets and lists.
#pragma once

#include <tuple>

class SpriteEx;

// A piece in a cell. Sets order by row, then column, and hold one record per
// cell whatever the pointer; the pointer is not owned and is valid for one step.
struct ARRANGE_FOR {
    int row = 0;
    int col = 0;
    SpriteEx* piece = nullptr;
    bool operator<(const ARRANGE_FOR& o) const { return row != o.row ? row < o.row : col < o.col; }
};

// A cell. Sets order by column, then lower rows (larger row numbers) first.
struct rowAndCol {
    int row = 0;
    int col = 0;
    bool operator<(const rowAndCol& o) const { return col != o.col ? col < o.col : row > o.row; }
    bool operator==(const rowAndCol& o) const { return row == o.row && col == o.col; }
};
// "No cell" where a rowAndCol is the answer (getMindderCol: the match shows no points).
constexpr int kNoRowOrCol = -1;
// The row of a spawn cell (spawnCells, juiceSpawnCells) that closes its
// column: "x" in the level file.
constexpr int kClosedColumn = -1;

// A cell swept by a line effect in clearing wave `level`.
struct Delete_Level {
    int level = 0;
    int row = 0;
    int col = 0;
    bool operator<(const Delete_Level& o) const {
        if (level != o.level) return level < o.level;
        if (col != o.col) return col < o.col;
        return row > o.row;
    }
};

// Whether a row (or column) has been swept in the current step.
struct ROWORCOL_USED {
    int index = 0;
    bool used = false;
};

// Cells to refill in one column.
struct COL_COUNT {
    int col = 0;
    int count = 0;
};

// A portal: pieces entering at the entry cell's bottom come out at the exit cell's top.
struct DoorRecord {
    int entryRow = 0;
    int entryCol = 0;
    int exitRow = 0;
    int exitCol = 0;
};
