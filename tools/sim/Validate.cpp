/*
 * Checks level files and a player profile for mistakes and prints one text line for each problem
 * found. runValidate takes a range of levels through three stages of rising cost: the XML alone,
 * then boards dealt by the real game under several seeds, then hinted moves played on them; a
 * level enters a stage only when the earlier ones found nothing. The XML stage fills a Board from
 * the file in a fixed order and hands it to the portal, line, refill and goal checks, which depend
 * on its lists being complete. Findings go through a Checker that prefixes the file name, or
 * straight into a vector in the stages that run the game. The profile is checked last, and the
 * exit status tells whether any problem was found.
 */
#include "Validate.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "board/GameScene.h"
#include "board/LevelSyntax.h"
#include "board/Tags.h"
#include "kit/BoardDump.h"
#include "kit/LevelDriver.h"
#include "platform/BoundedFile.h"
#include "platform/Director.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "profile/LevelProgress.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileStorage.h"
#include "resolve/HintedSwap.h"

namespace {

using Cell = std::pair<int, int>;

// Children of LEVEL1 that must exist even when they switch nothing on. Only their presence is
// tested against this table; what they hold is judged later by listOf and the list readers.
const char* const kRequired[] = {"CountdownFruit", "barrierNode", "barrierNodeNet",   "missRow",
                                 "missCol",        "iceNode",     "iceWithoutOthers", "movesORtimes"};

// Goals whose element text is a single amount, so one check in checkGoal serves them all.
// CleanFruit, CleanIce and JuiceBox have their own branches there because they are written
// differently.
const char* const kCountGoals[] = {"targetScore",
                                   "CleanSprint",
                                   "CleanBlow",
                                   "CleanUniversial",
                                   "CleanBothSprintAndSprint",
                                   "CleanBothBlowAndBlow",
                                   "CleanBothUniversialAndUniversial",
                                   "CleanBothSprintAndBlow",
                                   "CleanBothSprintAndUniversial",
                                   "CleanBothBlowAndUniversial"};

// A null element and an element without text both come back as an empty string, so callers can
// pass the result of a failed lookup straight in.
std::string textOf(const TiXmlElement* e) {
    const char* t = e ? e->GetText() : nullptr;
    return t ? t : "";
}

// Everything a level file says about its board, read the way the game reads it.
struct Board {
    // The sizes must be set before any list is read, because readCells and inPlay compare against
    // them.
    int rows = 0, cols = 0;
    // Rows and columns cut out of the board. They still count in rows and cols, so cell numbers do
    // not shift around a gap.
    std::set<int> missRows, missCols;
    std::map<std::string, std::vector<Cell>> lists;  // by element name
    // The cells of barrierNode_fixed again, as a set for quick lookup in playable. It must be
    // filled after that list is read and before any check that asks playable.
    std::set<Cell> fixed;
    std::vector<DoorRecord> doors;
    // Both keep entries with a negative row, which the lists above drop: for spawns it closes the
    // column to new pieces, for juiceCols it marks a column without an exit.
    std::vector<rowAndCol> spawns, juiceCols;

    // Out-of-range numbers, negative ones included, simply answer false, so the checks can ask
    // about neighbours such as r - 1 or c + 1 without testing the edges first.
    bool inPlay(int r, int c) const {
        return r >= 0 && c >= 0 && r < rows && c < cols && !missRows.count(r) && !missCols.count(c);
    }
    // In play and free of a fixed blocker. Other barriers, nets and ice do not make a cell
    // unplayable here.
    bool playable(int r, int c) const { return inPlay(r, c) && !fixed.count({r, c}); }
    // The game's spawn row of a column: its first spawn cell in set order, else 0; -1 closed.
    int spawnRow(int c) const {
        // Sorting through a set makes the answer independent of the order in the file when a
        // column has several spawn cells.
        std::set<rowAndCol> s(spawns.begin(), spawns.end());
        for (const rowAndCol& rc : s)
            if (rc.col == c) return rc.row;
        // A column with no entry spawns at row 0 even if that row is missing; checkRefill then
        // reports it as a spawn on an unplayable cell.
        return 0;
    }
    // Counts distinct cells within each list, so a cell repeated in one list counts once. It uses
    // at(), which throws on an absent key, so all four ice lists must have been stored, even if
    // empty.
    int iceCount() const {
        int n = 0;
        for (const char* k : {"iceNode_2", "iceNode_1", "iceWithoutOthers2", "iceWithoutOthers1"})
            n += int(std::set<Cell>(lists.at(k).begin(), lists.at(k).end()).size());
        return n;
    }
};

// Collects problems for one file. It keeps a reference to the caller's vector, which must outlive
// it, and adds to the end, so problems stay in the order they were found.
class Checker {
public:
    Checker(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}
    void problem(const std::string& what) { out_.push_back(file_ + ": " + what); }
    // The arguments go to snprintf as they are, so strings must be passed as c_str() and each type
    // must match its format.
    template <class... A>
    void problemf(const char* fmt, A... a) {
        // A longer message is cut to 511 characters, which can happen when a long cell list is
        // quoted. problem() has no such limit.
        char buf[512];
        std::snprintf(buf, sizeof buf, fmt, a...);
        problem(buf);
    }

private:
    std::string file_;
    std::vector<std::string>& out_;
};

// A FIFO or a device under a file's name would block the check or never end,
// and a huge file would fill memory: such a file is one problem, not read.
// A missing file is left to the XML reader, which says so.
bool readableFile(const std::string& path, Checker& ck) {
    // 16 shifted left by 20 is 16777216 bytes, or 16 MiB.
    constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    std::string text, why;
    // The text read here is thrown away; only success matters, and TinyXML opens the path again
    // afterwards.
    if (eng::readBoundedFile(path, kMaxBytes, text, why)) return true;
    ck.problemf("cannot be read: %s", why.c_str());
    return false;
}

std::string cellText(const Cell& c) {
    return "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
}

// A cell list read as the game reads it, with every entry it would skip reported.
std::vector<Cell> readCells(Checker& ck, const Board& b, const TiXmlElement* e, const char* name, bool allowX,
                            std::vector<rowAndCol>* raw = nullptr) {
    // Holds the cells with a row of 0 or more. Repeated cells stay in it, so callers that need
    // distinct ones build a set.
    std::vector<Cell> out;
    if (!e) return out;
    const std::string text = textOf(e);
    // Both an empty text and a lone "0" mean an empty list, which is no problem.
    if (text.empty() || text == "0") return out;
    // Entries are five characters wide. A text of 12 characters leaves 12 % 5 = 2 over, and the
    // count test below then expects 12 / 5 = 2 cells.
    if (text.size() % 5)
        ck.problemf("%s: %zu characters left over after the five-character entries", name, text.size() % 5);
    // Parsed against a 10x10 board rather than the real one, so that a well-formed cell beyond
    // this board still comes back and can be named below instead of being lumped in with
    // unreadable entries.
    const std::vector<rowAndCol> cells = parseCellList(text, allowX, BoardBounds{10, 10}, name);
    // The parser does not say which entry it dropped, only a shorter result shows it, so the whole
    // text is quoted.
    if (cells.size() != text.size() / 5)
        ck.problemf("%s: an entry is not a cell (\"%s\")", name, text.c_str());
    std::set<Cell> seen;
    for (const rowAndCol& c : cells) {
        // Cells off this board are left out of both results, so later checks do not report them
        // again. A negative row passes this test on purpose.
        if (c.row >= b.rows || c.col >= b.cols) {
            ck.problemf("%s: cell %s is outside the %dx%d board", name, cellText({c.row, c.col}).c_str(),
                        b.rows, b.cols);
            continue;
        }
        if (!seen.insert({c.row, c.col}).second)
            ck.problemf("%s: cell %s listed twice", name, cellText({c.row, c.col}).c_str());
        // raw gets the entry before the sign test, so it is the only way a negative row reaches
        // the caller.
        if (raw) raw->push_back(c);
        if (c.row >= 0) out.push_back({c.row, c.col});
    }
    return out;
}

// The list child of a "haved" element; an element switched on without its
// list child, or a list given while switched off, is reported.
const TiXmlElement* listOf(Checker& ck, const TiXmlElement* parent, const char* child) {
    if (!parent) return nullptr;
    const TiXmlElement* e = parent->FirstChildElement(child);
    // When switched off, the child counts as absent and nullptr is returned, so its cells never
    // enter the Board; a text other than "0" is reported because it would have no effect.
    if (!isSwitchOn(parent->Attribute("haved"))) {
        const std::string t = textOf(e);
        if (!t.empty() && t != "0")
            ck.problemf("%s is listed but \"%s\" is switched off", child, parent->Value());
        return nullptr;
    }
    // Reported here, then the null is returned as well; readCells and digitsOf treat it as an
    // empty list.
    if (!e) ck.problemf("\"%s\" is switched on but has no \"%s\"", parent->Value(), child);
    return e;
}

// Needs doors, fixed, the missing rows and columns and the lists to be filled. One portal can earn
// several problems, since no test stops the others.
void checkPortals(Checker& ck, const Board& b) {
    // What the game itself refuses, then what makes a portal pointless or confusing.
    PortalBoard shape{b.rows, b.missRows, b.missCols, {}};
    // at() throws if a list named in kObstacleLists was not stored, so the table of lists in
    // validateLevelFile must cover those names.
    for (const LevelListName& list : kObstacleLists)
        for (const Cell& c : b.lists.at(list.child)) shape.obstacles.push_back(rowAndCol{c.first, c.second});
    const std::string trap = portalTrap(b.doors, shape);
    if (!trap.empty()) ck.problem(trap);
    std::set<Cell> entries, exits;
    for (const DoorRecord& d : b.doors) {
        const Cell in{d.entryRow, d.entryCol}, out{d.exitRow, d.exitCol};
        const std::string name = "portal " + cellText(in) + "->" + cellText(out);
        if (!b.playable(in.first, in.second)) ck.problem(name + ": its entry is not a playable cell");
        // An exit out of play is the trap's to report.
        if (b.inPlay(out.first, out.second) && !b.playable(out.first, out.second))
            ck.problem(name + ": its exit is not a playable cell");
        // Pieces fall towards higher rows. With an entry at (3,2) and a playable (4,2), a piece at
        // the entry could drop or go through the portal.
        if (b.playable(in.first + 1, in.second))
            ck.problem(name + ": the cell under the entry is playable, so pieces would have two ways down");
        if (b.playable(out.first - 1, out.second))
            ck.problem(name + ": the cell over the exit is playable, so two streams would meet there");
        // insert reports whether the cell was new, so the first portal at a cell passes and each
        // later one is reported.
        if (!entries.insert(in).second) ck.problem(name + ": a second portal from the same entry");
        if (!exits.insert(out).second) ck.problem(name + ": a second portal into the same exit");
    }
    // Runs only after all portals have been entered, since a chain can be formed by a portal
    // listed earlier or later.
    for (const Cell& c : exits) {
        if (entries.count(c))
            ck.problem("portal exit " + cellText(c) + " is also an entry: portals must not chain");
    }
    if (int(b.doors.size()) > b.cols) ck.problemf("%zu portals on %d columns", b.doors.size(), b.cols);
}

// A swap makes a line of three by moving a piece into three cells in a row:
// it needs three cells in a row or column that can hold pieces and a fourth
// beside one of them to come from. Without one the board can never be
// played, whatever its deal (a 2x2 board, 1x3, one cut up by missing rows
// and columns or fixed blockers).
void checkLines(Checker& ck, const Board& b) {
    // Steps right and down are enough: a line running left or up is the same line started from its
    // other end.
    const int steps[2][2] = {{0, 1}, {1, 0}};
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            for (const auto& s : steps) {
                // Tells whether a cell is one of the three in the line being tried, since the
                // piece to swap in has to come from outside it.
                auto inLine = [&](int rr, int cc) {
                    for (int k = 0; k < 3; ++k)
                        if (rr == r + k * s[0] && cc == c + k * s[1]) return true;
                    return false;
                };
                // On a 2x2 board r + 2 or c + 2 always falls outside, so no line passes and the
                // problem at the end is reached.
                if (!b.playable(r, c) || !b.playable(r + s[0], c + s[1]) ||
                    !b.playable(r + 2 * s[0], c + 2 * s[1]))
                    continue;
                for (int k = 0; k < 3; ++k) {
                    const int lr = r + k * s[0], lc = c + k * s[1];
                    const int around[4][2] = {{lr - 1, lc}, {lr + 1, lc}, {lr, lc - 1}, {lr, lc + 1}};
                    // One neighbour suffices, so the whole check ends here. On a 1x3 board the
                    // neighbours are either in the line or off the board; on 1x4 the line (0,0) to
                    // (0,2) finds (0,3).
                    for (const auto& a : around)
                        if (!inLine(a[0], a[1]) && b.playable(a[0], a[1])) return;
                }
            }
    ck.problemf(
        "no line of three can ever form on this %dx%d board: no three cells in a row or column hold "
        "pieces with a fourth beside them to swap in from",
        b.rows, b.cols);
}

// Every playable cell must be reachable by new pieces: from its column's
// spawn row straight down, or from a portal's exit below a gap.
void checkRefill(Checker& ck, const Board& b) {
    std::set<Cell> exits;
    for (const DoorRecord& d : b.doors) exits.insert({d.exitRow, d.exitCol});
    for (int c = 0; c < b.cols; ++c) {
        if (b.missCols.count(c)) continue;
        const int spawn = b.spawnRow(c);
        if (spawn < 0) continue;  // closed: filled only from the sides
        // Stops at this column's first fault, because walking down from a bad spawn cell would
        // only add follow-on reports.
        if (!b.playable(spawn, c)) {
            ck.problemf("column %d: new pieces enter at (%d,%d), which is not a playable cell", c, spawn, c);
            continue;
        }
        // True while pieces can arrive from above. A missing row clears it, and the next cell that
        // is not a fixed blocker must then be a portal exit.
        bool fed = true;
        for (int r = spawn; r < b.rows; ++r) {
            if (b.missRows.count(r)) {
                fed = false;
                continue;
            }
            // Leaves fed as it was, so with row 3 missing and (4,c) fixed, it is (5,c) that needs
            // the portal.
            if (b.fixed.count({r, c})) continue;  // pieces slide round fixed blockers
            if (!fed && !exits.count({r, c})) {
                ck.problemf("cell (%d,%d) lies under a missing row with no portal into it: never refilled", r,
                            c);
            }
            // Set again even after a report, so a gap gives one problem per column instead of one
            // for each cell beneath it.
            fed = true;
        }
    }
}

// The attribute totalContinal names the goal, and the child element of that same name holds its
// amounts. Called last, because the ice and juice goals are judged against the finished board.
void checkGoal(Checker& ck, const TiXmlElement* level, const Board& b, int levelNumber) {
    const char* kind = level->Attribute("totalContinal");
    if (!kind || !*kind) return ck.problem("LEVEL1 has no \"totalContinal\" goal name");
    const TiXmlElement* goal = level->FirstChildElement(kind);
    if (!goal) return ck.problemf("goal element \"%s\" is missing", kind);
    const std::string k = kind;
    if (k == "CleanFruit") {
        // The number of colours depends on the level number, so the same file can pass for one
        // level and fail for another.
        const int colours = colourCountForLevel(levelNumber);
        int present = 0;
        bool one = false;
        for (int c = 0; c < 6; ++c) {
            const std::string name = "fruit" + std::to_string(c);
            const char* v = goal->Attribute(name.c_str());
            if (!v || !*v) continue;
            ++present;
            one = one || c == 1;
            if (std::atoi(v) <= 0)
                ck.problemf("CleanFruit %s=\"%s\" is not a positive number", name.c_str(), v);
            // Colours count from 0: with 4 colours dealt, fruit3 can be met and fruit4 cannot.
            if (c >= colours)
                ck.problemf("CleanFruit asks for colour %d but level %d deals only %d colours", c,
                            levelNumber, colours);
        }
        if (!present) ck.problem("CleanFruit names no fruit");
        if (one && present > 1) ck.problem("CleanFruit: fruit1 is ignored when another fruit is given");
    } else if (k == "CleanIce") {
        if (textOf(goal) != "true") ck.problem("CleanIce is not \"true\": the level has no goal");
        if (b.iceCount() == 0) ck.problem("CleanIce goal on a board without ice");
    } else if (k == "JuiceBox") {
        int wanted = 0;
        // An absent or empty attribute asks for nothing and is fine by itself; one that is present
        // must be positive, and at least one must be.
        for (const char* a : {"JuiceBox1", "JuiceBox2"}) {
            const char* v = goal->Attribute(a);
            if (v && *v) wanted += std::atoi(v) > 0;
            if (v && *v && std::atoi(v) <= 0)
                ck.problemf("JuiceBox %s=\"%s\" is not a positive number", a, v);
        }
        if (!wanted) ck.problem("JuiceBox asks for no juice box");
        bool exit = false, spawn = false;
        // Columns are open to juice boxes unless an entry with a negative row closes them, so an
        // empty perJuickCol leaves them all open.
        std::set<int> noExit;
        for (const rowAndCol& c : b.juiceCols)
            if (c.row < 0) noExit.insert(c.col);
        for (int c = 0; c < b.cols; ++c) {
            bool playable = false;
            for (int r = 0; r < b.rows; ++r) playable = playable || b.playable(r, c);
            // A column without a playable cell cannot carry a box, so it counts neither as an exit
            // nor as a source of pieces.
            if (!playable) continue;
            exit = exit || !noExit.count(c);
            spawn = spawn || b.spawnRow(c) >= 0;
        }
        if (!exit) ck.problem("JuiceBox goal but no column lets juice boxes out");
        if (!spawn) ck.problem("JuiceBox goal but no column gets new pieces, so no juice box ever comes");
    } else {
        bool known = false;
        for (const char* g : kCountGoals) known = known || k == g;
        if (!known) return ck.problemf("unknown goal \"%s\"", kind);
        if (leadingNumber(goal->GetText()) <= 0) ck.problemf("goal %s has no positive amount", kind);
    }
}

}  // namespace

// Stops early only where the rest could not be read: an unreadable file, no LEVEL1, missing parts
// or a bad size. From then on problems are gathered without stopping, so one run shows as many as
// possible.
std::vector<std::string> validateLevelFile(const std::string& path, int levelNumber) {
    std::vector<std::string> out;
    Checker ck(path, out);
    if (!readableFile(path, ck)) return out;
    TiXmlDocument doc(path.c_str());
    if (!doc.LoadFile()) {
        ck.problemf("does not parse (%s)", doc.ErrorDesc());
        return out;
    }
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* level = root ? root->FirstChildElement("LEVEL1") : nullptr;
    if (!level) {
        ck.problem("no LEVEL1 element");
        return out;
    }
    // Both loops run to their end before the exit, so all missing parts are listed at once.
    bool complete = true;
    for (const char* name : kRequired) {
        if (!level->FirstChildElement(name)) {
            ck.problemf("required element \"%s\" is missing", name);
            complete = false;
        }
    }
    for (const char* a : {"maxRow", "maxCol", "continal"}) {
        if (!level->Attribute(a)) {
            ck.problemf("LEVEL1 has no \"%s\"", a);
            complete = false;
        }
    }
    if (!complete) return out;
    Board b;
    b.rows = leadingNumber(level->Attribute("maxRow"));
    b.cols = leadingNumber(level->Attribute("maxCol"));
    // The upper limit matches the 10x10 bounds readCells gives the parser; a larger board would
    // have cells no list could name.
    if (b.rows < 1 || b.rows > 10 || b.cols < 1 || b.cols > 10) {
        ck.problemf("board size %dx%d is outside 1..10", b.rows, b.cols);
        return out;
    }
    if (leadingNumber(textOf(level->FirstChildElement("movesORtimes")).c_str()) <= 0)
        ck.problem("movesORtimes is not a positive number");

    eng::setLogQuiet(true);  // the parsers' own log lines repeat what is reported here
    // Fills one set of missing rows or columns. The set swallows repeated digits.
    auto digitsOf = [&](const char* parent, const char* child, int limit, std::set<int>& into) {
        const TiXmlElement* e = listOf(ck, level->FirstChildElement(parent), child);
        const std::string t = textOf(e);
        // A lone "0" stands for an empty list here, not for row or column 0.
        if (!e || t == "0") return;
        // Digits sit at even positions, as in "3,5" at 0 and 2. This loop only reports bad ones;
        // the values come from parseDigitList below.
        for (std::size_t i = 0; i < t.size(); i += 2) {
            const char c = t[i];
            if (c < '0' || c > '9' || c - '0' >= limit)
                ck.problemf("%s: \"%c\" is not a %s of the board", child, c,
                            limit == b.rows ? "row" : "column");
        }
        for (int v : parseDigitList(t, limit, child)) into.insert(v);
    };
    digitsOf("missRow", "missRow1", b.rows, b.missRows);
    digitsOf("missCol", "missCol1", b.cols, b.missCols);

    struct ListSpec {
        const char* parent;
        const char* child;
    };
    const ListSpec specs[] = {{"barrierNode", "barrierNode_3"},
                              {"barrierNode", "barrierNode_2"},
                              {"barrierNode", "barrierNode_1"},
                              {"barrierNode", "barrierNode_fixed"},
                              {"barrierNodeNet", "barrierNodeNet1"},
                              {"CountdownFruit", "CountdownFruit1"},
                              {"iceNode", "iceNode_2"},
                              {"iceNode", "iceNode_1"},
                              {"iceWithoutOthers", "iceWithoutOthers2"},
                              {"iceWithoutOthers", "iceWithoutOthers1"}};
    // Stores a list for each row of the table even when it is switched off or absent, which is
    // what lets iceCount and checkPortals use at().
    for (const ListSpec& s : specs)
        b.lists[s.child] =
            readCells(ck, b, listOf(ck, level->FirstChildElement(s.parent), s.child), s.child, false);
    for (const Cell& c : b.lists["barrierNode_fixed"]) b.fixed.insert(c);
    // These two elements have no "haved" switch, so they skip listOf. The returned cells are
    // ignored; only raw, with its negative rows, is wanted.
    readCells(ck, b, level->FirstChildElement("startRowCol"), "startRowCol", true, &b.spawns);
    readCells(ck, b, level->FirstChildElement("perJuickCol"), "perJuickCol", true, &b.juiceCols);
    if (const TiXmlElement* door = level->FirstChildElement("door")) {
        const std::string t = textOf(door);
        if (!t.empty() && t != "0") {
            // Unlike the cell lists, portals are parsed against the real board, so one that leaves
            // it shows up as a shorter result. A portal takes nine characters: 18 must give
            // exactly two.
            b.doors = parsePortalList(t, BoardBounds{b.rows, b.cols}, "door");
            if (t.size() % 9 || b.doors.size() != t.size() / 9)
                ck.problemf("door: \"%s\" is not a list of portals inside the board", t.c_str());
        }
    }

    // Each cell holds one thing: boxes, blockers, nets, countdown fruits and
    // empty ice cells exclude each other; ice sheets exclude each other; ice
    // under a piece needs a piece, so not under a box or blocker.
    const char* const exclusive[] = {"barrierNode_3",     "barrierNode_2",    "barrierNode_1",
                                     "barrierNode_fixed", "barrierNodeNet1",  "CountdownFruit1",
                                     "iceWithoutOthers2", "iceWithoutOthers1"};
    const char* const ice[] = {"iceNode_2", "iceNode_1", "iceWithoutOthers2", "iceWithoutOthers1"};
    // Two separate maps, because an ice sheet may share its cell with a piece such as a countdown
    // fruit, while two ice sheets may not share one.
    std::map<Cell, std::string> owner, iceOwner;
    for (const char* name : exclusive) {
        for (const Cell& c : b.lists[name]) {
            // emplace keeps the first name, so the message names the earlier list in the array as
            // the owner. The owner map must be complete before the ice loop looks cells up in it.
            auto [it, fresh] = owner.emplace(c, name);
            if (!fresh) ck.problem("cell " + cellText(c) + " is in both " + it->second + " and " + name);
        }
    }
    for (const char* name : ice) {
        for (const Cell& c : b.lists[name]) {
            auto [it, fresh] = iceOwner.emplace(c, name);
            if (!fresh) ck.problem("cell " + cellText(c) + " is in both " + it->second + " and " + name);
            auto o = owner.find(c);
            // The prefix "barrierNode" covers the boxes and the fixed blocker but also matches
            // barrierNodeNet1, which is let through by name because a netted cell holds a fruit.
            if (std::strncmp(name, "iceNode", 7) == 0 && o != owner.end() &&
                o->second.compare(0, 11, "barrierNode") == 0 && o->second != "barrierNodeNet1")
                ck.problem("cell " + cellText(c) + ": " + name + " lies under " + o->second +
                           ", which holds no fruit");
        }
    }
    // Possible only now that missRows and missCols are known; readCells tested the outer size
    // alone.
    for (const auto& [name, cells] : b.lists) {
        for (const Cell& c : cells) {
            if (!b.inPlay(c.first, c.second))
                ck.problem("cell " + cellText(c) + " of " + name + " is in a missing row or column");
        }
    }
    checkPortals(ck, b);
    checkLines(ck, b);
    checkRefill(ck, b);
    checkGoal(ck, level, b, levelNumber);
    return out;
}

// Goes through the scalar elements, then the groups with their level records, then the start
// unlocks. A missing group is reported and passed over, so the groups after it are still checked.
std::vector<std::string> validateProfile(const std::string& path) {
    std::vector<std::string> out;
    Checker ck(path, out);
    if (!readableFile(path, ck)) return out;
    TiXmlDocument doc(path.c_str());
    if (!doc.LoadFile() || !doc.RootElement()) {
        ck.problemf("does not parse as plain XML (%s)", doc.ErrorDesc());
        return out;
    }
    const TiXmlElement* root = doc.RootElement();
    for (const std::string& name : profile_storage::profileScalarNames()) {
        const TiXmlElement* e = root->FirstChildElement(name.c_str());
        if (!e)
            ck.problemf("element %s is missing", name.c_str());
        else if (!e->FirstChild() || !e->FirstChild()->ToText())
            ck.problemf("element %s has no text, so the game cannot write it", name.c_str());
    }
    int level = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::string groupName = OverallSituation::getBigLevelfromLevel(g);
        const TiXmlElement* group = root->FirstChildElement(groupName.c_str());
        if (!group) {
            ck.problemf("group %s is missing", groupName.c_str());
            level += kLevelsPerGroup;
            continue;
        }
        int inGroup = 0;
        for (const TiXmlElement* r = group->FirstChildElement(); r; r = r->NextSiblingElement()) {
            ++inGroup;
            // Groups and records count from 1, so the first record of group 2 is level
            // kLevelsPerGroup + 1. One record left out therefore makes those after it in the group
            // mismatch too.
            const int want = (g - 1) * kLevelsPerGroup + inGroup;
            if (r->ValueStr() != levelRecordName(want))
                ck.problemf("%s: record %d is %s, expected %s", groupName.c_str(), inGroup, r->Value(),
                            levelRecordName(want).c_str());
            for (const char* a : {"bestscore", "star", "isUnlock"})
                if (!r->Attribute(a)) ck.problemf("%s has no \"%s\"", r->Value(), a);
        }
        if (inGroup != kLevelsPerGroup)
            ck.problemf("%s holds %d records, expected %d", groupName.c_str(), inGroup, kLevelsPerGroup);
        level += kLevelsPerGroup;
    }
    const TiXmlElement* g1 = root->FirstChildElement("BIGLEVEL1");
    const TiXmlElement* l1 = g1 ? g1->FirstChildElement("level1") : nullptr;
    // Absent elements and attributes are tested before strcmp, and only the exact text "true"
    // counts as unlocked.
    if (!g1 || !g1->Attribute("isUnlock") || std::strcmp(g1->Attribute("isUnlock"), "true") != 0 || !l1 ||
        !l1->Attribute("isUnlock") || std::strcmp(l1->Attribute("isUnlock"), "true") != 0)
        ck.problem("group 1 and level 1 must be unlocked, or a new player cannot start");
    return out;
}

namespace {

// A line of three of one colour among the fruits (movable or netted) of a board text.
std::string readyLine(const std::vector<std::string>& rows) {
    // One number per cell: 0 to 5 for a colour, -1 for anything else. A token's first character
    // decides.
    std::vector<std::vector<int>> k;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string tok;
        std::vector<int> line;
        while (in >> tok) line.push_back(tok[0] >= '0' && tok[0] <= '5' ? tok[0] - '0' : -1);
        k.push_back(line);
    }
    for (std::size_t r = 0; r < k.size(); ++r) {
        for (std::size_t c = 0; c < k[r].size(); ++c) {
            const int v = k[r][c];
            // Without this, three neighbouring cells that hold no fruit would match as -1, -1, -1.
            if (v < 0) continue;
            // Looking right and down is enough, since the scan meets a line first at its left or
            // top cell. The first line in reading order is returned, and an empty string means
            // none.
            if (c + 2 < k[r].size() && k[r][c + 1] == v && k[r][c + 2] == v)
                return "(" + std::to_string(r) + "," + std::to_string(c) + ") across";
            if (r + 2 < k.size() && c < k[r + 1].size() && c < k[r + 2].size() && k[r + 1][c] == v &&
                k[r + 2][c] == v)
                return "(" + std::to_string(r) + "," + std::to_string(c) + ") down";
        }
    }
    return "";
}

// The level from the deal of the given seed, as validate builds it.
LevelDriverOptions dealOptions(const ValidateOptions& o, int level, int seed, bool tutorials) {
    LevelDriverOptions d;
    d.level = level;
    d.packageRoot = o.packageRoot;
    d.levelsDir = o.levelsDir;
    // The same fallback as in runValidate, so the deals use the profile that is checked there.
    d.profileFile = o.profileFile.empty() ? o.packageRoot + "/PermanentData.xml" : o.profileFile;
    d.keepTutorials = tutorials;
    // Each seed starts the clock elsewhere: seed 1 at 7919, seed 2 at 15838. Problem lines quote
    // this value, so a reported deal can be found again.
    d.clockStart = seed * 7919;
    return d;
}

}  // namespace

std::vector<std::string> validateDeal(const ValidateOptions& o, int level) {
    std::vector<std::string> out;
    const std::string file = o.levelsDir + "/EraseGame" + std::to_string(level) + ".xml";
    for (int seed = 1; seed <= o.seeds; ++seed) {
        // A new player's first visit: the tutorial boards are laid.
        const LevelDriverOptions d = dealOptions(o, level, seed, true);
        // A fresh driver per seed, so no state is carried from one deal to the next.
        LevelDriver driver;
        std::string error;
        const bool started = driver.start(d, error);
        GameScene* g = driver.scene();
        // A board that never became ready ends the check at once; trying further seeds would
        // mostly repeat the message.
        if (!g || !g->getBoardReady()) {
            out.push_back(file + ": the game refuses the level (" + error + ")");
            return out;
        }
        // The deal is judged as laid, before any swap: a reshuffle may have
        // followed it, so look at the board the moment it was built.
        const std::string line = readyLine(boardRows(*g));
        // With a reshuffle made, the board is no longer the one first dealt, so a line on it is
        // not held against the deal.
        if (!line.empty() && g->getReshufflesMade() == 0)
            out.push_back(file + ": the deal from clock " + std::to_string(d.clockStart) +
                          " starts with a ready line at " + line);
        for (const rowAndCol& c : g->leadCells) {
            if (!g->isPlayableCell(c.row, c.col) || g->obstacleCells.count(c))
                out.push_back(file + ": tutorial cell (" + std::to_string(c.row) + "," +
                              std::to_string(c.col) + ") is not a free playable cell");
        }
        // The board was ready here, so a failed start is reported unless its text says "did not
        // start".
        if (!started && error.find("did not start") == std::string::npos) out.push_back(file + ": " + error);
        driver.stop();
    }
    return out;
}

// Plays up to o.moves hinted swaps per seed and times each in frames. longest is shared between
// calls, so it ends up describing the slowest move of the whole run.
std::vector<std::string> validateMoves(const ValidateOptions& o, int level, LongestMove& longest) {
    std::vector<std::string> out;
    const std::string file = o.levelsDir + "/EraseGame" + std::to_string(level) + ".xml";
    for (int seed = 1; seed <= o.seeds; ++seed) {
        const LevelDriverOptions d = dealOptions(o, level, seed, false);  // a lesson allows only its own swap
        LevelDriver driver;
        std::string error;
        if (!driver.start(d, error)) return out;  // validateDeal has said why
        for (int m = 1; m <= o.moves; ++m) {
            GameScene* g = driver.scene();
            int r1, c1, r2, c2;
            // The four numbers are set by hintedSwap, so they may be used only once it has
            // returned true. It comes last, so it is asked only about a live, resting board.
            if (!g || g->over || g->resultShown || !driver.isIdle() || !hintedSwap(*g, r1, c1, r2, c2)) break;
            const unsigned first = eng::Director::getInstance()->getTotalFrames();
            driver.drag(r1, c1, r2, c2);
            driver.stepUntilIdle();
            // A decided level keeps touches locked until its dialog opens;
            // the bonus's award and beams leave the board still for seconds.
            for (int f = 0; f < 60 * 300 && g->resultShown && !g->getChildByTag(tags::kDialog); ++f)
                eng::Headless::step();
            const int frames = int(eng::Director::getInstance()->getTotalFrames() - first);
            ++longest.played;
            // Strictly greater, so among equally slow moves the first one stays on record.
            if (frames > longest.frames) {
                longest.frames = frames;
                longest.level = level;
                longest.move = m;
                longest.clock = long(d.clockStart);
            }
            if (frames > kSlowMoveFrames)
                out.push_back(file + ": move " + std::to_string(m) + " from clock " +
                              std::to_string(long(d.clockStart)) + " took " + std::to_string(frames) +
                              " frames to come to rest (more than " + std::to_string(kSlowMoveFrames) + ")");
        }
        driver.stop();
    }
    return out;
}

// Needs firstLevel to lastLevel inclusive. With seeds at 0 no moves are played either, since
// validateMoves loops over the same seeds.
int runValidate(const ValidateOptions& o) {
    std::vector<std::string> problems;
    LongestMove longest;
    for (int n = o.firstLevel; n <= o.lastLevel; ++n) {
        const std::string path = o.levelsDir + "/EraseGame" + std::to_string(n) + ".xml";
        std::vector<std::string> p = validateLevelFile(path, n);
        if (p.empty() && o.seeds > 0) p = validateDeal(o, n);
        if (p.empty() && o.moves > 0) p = validateMoves(o, n, longest);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    const std::string profile = o.profileFile.empty() ? o.packageRoot + "/PermanentData.xml" : o.profileFile;
    std::vector<std::string> p = validateProfile(profile);
    problems.insert(problems.end(), p.begin(), p.end());
    // Problems go to standard output and the summary to standard error, so the list can be piped
    // on its own.
    for (const std::string& line : problems) std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "validate: %d levels, %zu problems\n", o.lastLevel - o.firstLevel + 1,
                 problems.size());
    if (longest.frames >= 0)
        std::fprintf(stderr, "validate: %d moves, the longest %d frames (level %d, clock %ld, move %d)\n",
                     longest.played, longest.frames, longest.level, longest.clock, longest.move);
    return problems.empty() ? 0 : 1;
}
