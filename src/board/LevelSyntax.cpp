/*
 * Turns the texts and attributes of a level file into cells, portals, line numbers and counts, and
 * judges whether a board's portals could keep a piece falling. The parsers cut a text into
 * fixed-width entries, read digits at fixed offsets and skip a bad entry without giving up the
 * rest. portalTrap works on their output: it links each portal a piece can take to those reachable
 * from its exit, then searches the links for a ring. Nothing is kept between calls, so getxml can
 * judge a level before it sets the board's size.
 */
#include "board/LevelSyntax.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "platform/Log.h"

namespace {

// kClosedColumn for "x" when allowed, -2 for anything unreadable.
int digitAt(const std::string& s, std::size_t i, bool allowX) {
    const char c = s[i];
    if (c >= '0' && c <= '9') return c - '0';
    if (allowX && c == 'x') return kClosedColumn;
    return -2;
}

}  // namespace

// The text is cut every five characters and a shorter tail is dropped; the characters at offsets
// 0, 2 and 4 are not looked at. With allowX on a 10x10 board, "(3,4)(x,5)" gives (3,4) and (-1,5).
std::vector<rowAndCol> parseCellList(const std::string& text, bool allowX, const BoardBounds& b,
                                     const char* what) {
    std::vector<rowAndCol> out;
    if (text == "0") return out;
    const std::size_t n = text.size() / 5;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string entry = text.substr(5 * i, 5);
        const int row = digitAt(entry, 1, allowX);
        const int col = digitAt(entry, 3, false);
        if (row == -2 || col == -2) {
            if (what) eng::log("level: %s entry \"%s\" is not a cell; skipped", what, entry.c_str());
            continue;
        }
        // Only the upper limits need a test: the one negative row that gets this far is the -1 of
        // an allowed "x", and that must pass.
        if (row >= b.rows || col >= b.cols) {
            if (what)
                eng::log("level: %s cell (%d, %d) is outside the %dx%d board; skipped", what, row, col,
                         b.rows, b.cols);
            continue;
        }
        out.push_back(rowAndCol{row, col});
    }
    return out;
}

// "(1,2,7,2)" is one entry: row 1, column 2 for one end and row 7, column 2 for the other. Unlike
// in parseCellList, `what` must not be null, since the log lines use it unguarded.
std::vector<DoorRecord> parsePortalList(const std::string& text, const BoardBounds& b, const char* what) {
    std::vector<DoorRecord> out;
    if (text == "0") return out;
    const std::size_t n = text.size() / 9;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string entry = text.substr(9 * i, 9);
        int d[4];
        bool ok = true;
        for (int k = 0; k < 4; ++k) {
            d[k] = digitAt(entry, 1 + 2 * std::size_t(k), false);
            if (d[k] < 0) ok = false;
        }
        if (!ok) {
            eng::log("level: %s entry \"%s\" is not a portal; skipped", what, entry.c_str());
            continue;
        }
        if (d[0] >= b.rows || d[2] >= b.rows || d[1] >= b.cols || d[3] >= b.cols) {
            eng::log("level: %s portal \"%s\" leaves the %dx%d board; skipped", what, entry.c_str(), b.rows,
                     b.cols);
            continue;
        }
        out.push_back(DoorRecord{d[0], d[1], d[2], d[3]});
    }
    return out;
}

// The names must stay the same as those getChessData reads, or the portal rule would judge a board
// with other obstacles than the one that is built.
const LevelListName kObstacleLists[5] = {{"barrierNode", "barrierNode_3"},
                                         {"barrierNode", "barrierNode_2"},
                                         {"barrierNode", "barrierNode_1"},
                                         {"barrierNode", "barrierNode_fixed"},
                                         {"barrierNodeNet", "barrierNodeNet1"}};

namespace {

std::string portalText(const DoorRecord& d) {
    return "(" + std::to_string(d.entryRow) + "," + std::to_string(d.entryCol) + ")->(" +
           std::to_string(d.exitRow) + "," + std::to_string(d.exitCol) + ")";
}

// The portal a piece on each cell takes: the first listed with that entry
// (-1 for none). Boards are at most 10x10, however long the list.
using EntryTable = std::array<std::array<int, 10>, 10>;

EntryTable firstPortals(const std::vector<DoorRecord>& doors) {
    EntryTable t;
    for (auto& row : t) row.fill(-1);
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const DoorRecord& d = doors[i];
        if (d.entryRow < 0 || d.entryRow >= 10 || d.entryCol < 0 || d.entryCol >= 10) continue;
        // A filled slot is left alone: if portals 2 and 5 share an entry, the table keeps 2 and
        // portal 5 is never followed.
        int& first = t[std::size_t(d.entryRow)][std::size_t(d.entryCol)];
        if (first < 0) first = int(i);
    }
    return t;
}

// The portals a piece coming out of `d`'s exit can go through next. On a
// portal's entry a piece goes through it (or, its exit taken, stays or
// slides off); a portal that leads to itself is passed through.
std::set<int> portalsBelow(const std::vector<DoorRecord>& doors, const EntryTable& first, const DoorRecord& d,
                           const PortalBoard& b, const std::array<int, 10>& topObstacle) {
    std::set<int> next;
    // Each cell is expanded once, so the walk ends after at most 100 cells even where paths meet
    // again.
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo{{d.exitRow, d.exitCol}};
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        if (r < 0 || c < 0 || r >= 10 || c >= 10 || !seen.insert({r, c}).second) continue;
        const int through = first[std::size_t(r)][std::size_t(c)];
        const bool onEntry = through >= 0 && !(doors[std::size_t(through)].exitRow == r &&
                                               doors[std::size_t(through)].exitCol == c);
        if (onEntry) next.insert(through);
        // With row 4 missing, a piece on row 3 lands on row 5. On an entry this straight fall is
        // not followed, because the portal catches the piece first.
        int below = r + 1;
        while (below < b.rows && b.missRows.count(below)) ++below;
        if (!onEntry && below < b.rows) todo.push_back({below, c});
        // A diagonal step reaches only the very next row; it does not jump a missing one as the
        // straight fall does.
        if (r + 1 >= b.rows || b.missRows.count(r + 1)) continue;
        // With the highest obstacle of column 5 on row 3, a piece at (3,4) can slide to (4,5), but
        // one at (2,4) cannot slide to (3,5). A column without obstacles holds b.rows here and so
        // never passes.
        for (int side : {c - 1, c + 1}) {
            if (side >= 0 && side < 10 && !b.missCols.count(side) && topObstacle[std::size_t(side)] <= r)
                todo.push_back({r + 1, side});
        }
    }
    return next;
}

}  // namespace

std::string portalTrap(const std::vector<DoorRecord>& doors, const PortalBoard& b) {
    // This test covers repeated entries too, so a portal that no piece would take still gets the
    // board refused for a bad exit.
    for (const DoorRecord& d : doors) {
        if (b.missRows.count(d.exitRow) || b.missCols.count(d.exitCol))
            return "portal " + portalText(d) + ": the exit is in a missing row or column";
    }
    // The highest obstacle of each column: the cells under it are sheltered.
    std::array<int, 10> topObstacle;
    // One past the last row means "no obstacle"; any real obstacle row is smaller and replaces it.
    topObstacle.fill(b.rows);
    for (const rowAndCol& o : b.obstacles)
        if (o.col >= 0 && o.col < 10 && o.row >= 0 && o.row < topObstacle[std::size_t(o.col)])
            topObstacle[std::size_t(o.col)] = o.row;
    // Only the first portal of each entry is ever taken: at most 100.
    const EntryTable first = firstPortals(doors);
    std::vector<int> taken;
    for (const auto& row : first)
        for (int i : row)
            if (i >= 0) taken.push_back(i);
    // Back in file order, so the ring that gets reported starts from the earliest listed portal
    // that lies on one.
    std::sort(taken.begin(), taken.end());
    std::map<int, std::set<int>> next;
    for (int i : taken) next[i] = portalsBelow(doors, first, doors[std::size_t(i)], b, topObstacle);
    // A portal that can lead back to itself, and the way round.
    for (int start : taken) {
        // Depth-first search from `start`: `way` holds the portals on the current path, `done`
        // those already tried. A portal from (5,2) to (1,2) in an open column falls onto its own
        // entry, so the ring is that one portal.
        std::vector<int> way{start};
        std::set<int> done;
        std::function<bool(int)> back = [&](int at) {
            for (int n : next[at]) {
                if (n == start) return true;
                // Without this a ring that does not include `start` would recurse without end.
                // With links 0 to 1, 1 to 2 and 2 to 1, the search from 0 stops at the second 1
                // and fails; the search from 1 then finds the ring.
                if (!done.insert(n).second) continue;
                way.push_back(n);
                if (back(n)) return true;
                way.pop_back();
            }
            return false;
        };
        if (!back(start)) continue;
        std::string ring;
        for (int p : way) ring += (ring.empty() ? "" : ", ") + portalText(doors[std::size_t(p)]);
        return (way.size() == 1 ? "portal " : "portals ") + ring + " can keep a piece falling round for ever";
    }
    return "";
}

std::vector<int> parseDigitList(const std::string& text, int limit, const char* what) {
    std::vector<int> out;
    if (text == "0") return out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int d = digitAt(text, i, false);
        if (d < 0 || d >= limit) {
            eng::log("level: %s entry '%c' is not a line of the board; skipped", what, text[i]);
            continue;
        }
        out.push_back(d);
    }
    return out;
}

bool isSwitchOn(const char* haved) {
    return haved && std::strcmp(haved, "true") == 0;
}

// Single levels are settled first, then the inclusive ranges, and everything else gets 6: level 38
// gives 3, 39 gives 5 and 41 gives 6. A level put in both places would take the switch's answer.
int colourCountForLevel(int level) {
    switch (level) {
        case 38:
            return 3;
        case 52:
        case 60:
        case 61:
        case 84:
        case 98:
            return 4;
        default:
            break;
    }
    static const int kFive[][2] = {{1, 8},   {11, 14}, {16, 17}, {20, 22}, {26, 26}, {30, 30}, {32, 34},
                                   {36, 37}, {39, 40}, {45, 46}, {48, 51}, {56, 59}, {62, 73}, {76, 77},
                                   {80, 80}, {82, 82}, {85, 86}, {89, 94}, {96, 96}};
    for (const auto& r : kFive) {
        if (level >= r[0] && level <= r[1]) return 5;
    }
    return 6;
}

// strtol rather than atoi: a hostile value past the int range must not be
// undefined; it is clamped and then refused by the caller's range check.
int leadingNumber(const char* text) {
    // A missing attribute reads as 0, which getxml refuses as a board size and takes as no best
    // score yet.
    if (!text) return 0;
    // strtol stops at the limits of long when a number overflows, so even with a 32-bit long such
    // a value ends in one of the two clamps.
    const long v = std::strtol(text, nullptr, 10);
    if (v > 1000000000L) return 1000000000;
    if (v < -1000000000L) return -1000000000;
    return int(v);
}

std::string levelFileName(int level) {
    return "EraseGame" + std::to_string(level) + ".xml";
}
