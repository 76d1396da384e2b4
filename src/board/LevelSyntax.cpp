#include "board/LevelSyntax.h"

#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace {

// -1 for "x" when allowed, -2 for anything unreadable.
int digitAt(const std::string& s, std::size_t i, bool allowX) {
    const char c = s[i];
    if (c >= '0' && c <= '9') return c - '0';
    if (allowX && c == 'x') return -1;
    return -2;
}

}  // namespace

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
            eng::log("level: %s entry \"%s\" is not a cell; skipped", what, entry.c_str());
            continue;
        }
        if (row >= b.rows || col >= b.cols) {
            eng::log("level: %s cell (%d, %d) is outside the %dx%d board; skipped", what, row, col, b.rows,
                     b.cols);
            continue;
        }
        out.push_back(rowAndCol{row, col});
    }
    return out;
}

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

std::string portalTrap(const DoorRecord& d, const std::set<int>& missRows, const std::set<int>& missCols) {
    if (d.exitRow <= d.entryRow) return "the exit must lie below the entry";
    if (missRows.count(d.exitRow) || missCols.count(d.exitCol))
        return "the exit is in a missing row or column";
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
    if (!text) return 0;
    const long v = std::strtol(text, nullptr, 10);
    if (v > 1000000000L) return 1000000000;
    if (v < -1000000000L) return -1000000000;
    return int(v);
}

std::string levelFileName(int level) {
    return "EraseGame" + std::to_string(level) + ".xml";
}
