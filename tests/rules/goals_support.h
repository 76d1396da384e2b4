// Shared pieces of the goal and prop tests: level files written from a few
// fields, the head-up goal row read back, taps on nodes, and a small player
// that finds swaps on the board text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameScene.h"
#include "board/Language.h"
#include "board/SpriteEx.h"
#include "kit/BoardDump.h"
#include "kit/SwapSearch.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "rules/GoalRow.h"
#include "support/LevelHarness.h"
#include "support/Scratch.h"

struct GoalLevel {
    int rows = 5, cols = 5;
    std::string continal = "0";  // "0" counts moves
    int limit = 20;
    std::string kind = "targetScore";
    std::string goal = "<targetScore>1000</targetScore>";  // the goal element itself
    std::string ice1, ice2;                   // "(r,c)..." lists of "iceNode_1/2" (ice under a piece)
    std::string boxes1;                       // "(r,c)..." of "barrierNode_1"
    std::string boxes2, boxes3, fixed, nets;  // "barrierNode_2/_3", "barrierNode_fixed", "barrierNodeNet1"
    std::string spawn;                        // "startRowCol" ("" leaves every column open)
    std::string juiceCols;                    // "perJuickCol"
};

inline std::string goalLevelXml(const GoalLevel& l) {
    auto list = [](const std::string& v) { return v.empty() ? std::string("0") : v; };
    auto on = [](bool b) { return b ? "\"true\"" : "\"false\""; };
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<EraseGame>\n<LEVEL1 maxRow=\"" << l.rows
      << "\" maxCol=\"" << l.cols << "\" continal=\"" << l.continal << "\" totalContinal=\"" << l.kind
      << "\">\n<movesORtimes>" << l.limit << "</movesORtimes>\n"
      << l.goal << "\n";
    if (!l.spawn.empty()) x << "<startRowCol>" << l.spawn << "</startRowCol>\n";
    if (!l.juiceCols.empty()) x << "<perJuickCol>" << l.juiceCols << "</perJuickCol>\n";
    x << "<CountdownFruit haved=\"false\"><CountdownFruit1>0</CountdownFruit1></CountdownFruit>\n"
      << "<barrierNode haved=" << on(!(l.boxes1 + l.boxes2 + l.boxes3 + l.fixed).empty())
      << "><barrierNode_3>" << list(l.boxes3) << "</barrierNode_3>"
      << "<barrierNode_2>" << list(l.boxes2) << "</barrierNode_2><barrierNode_1>" << list(l.boxes1)
      << "</barrierNode_1><barrierNode_fixed>" << list(l.fixed) << "</barrierNode_fixed></barrierNode>\n"
      << "<barrierNodeNet haved=" << on(!l.nets.empty()) << "><barrierNodeNet1>" << list(l.nets)
      << "</barrierNodeNet1></barrierNodeNet>\n"
      << "<missRow haved=\"false\"><missRow1>0</missRow1></missRow>\n"
      << "<missCol haved=\"false\"><missCol1>0</missCol1></missCol>\n"
      << "<iceNode haved=" << on(!(l.ice1 + l.ice2).empty()) << "><iceNode_2>" << list(l.ice2)
      << "</iceNode_2><iceNode_1>" << list(l.ice1) << "</iceNode_1></iceNode>\n"
      << "<iceWithoutOthers haved=\"false\"><iceWithoutOthers2>0</iceWithoutOthers2>"
      << "<iceWithoutOthers1>0</iceWithoutOthers1></iceWithoutOthers>\n"
      << "</LEVEL1>\n</EraseGame>\n";
    return x.str();
}

// Written under the build tree; returns the path.
inline std::string writeGoalLevel(const std::string& name, const GoalLevel& l) {
    const std::filesystem::path dir = scratchDir() / "goal_levels";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".xml");
    std::ofstream(file) << goalLevelXml(l);
    return file.string();
}

inline LevelHarness::Options goalOptions(const std::string& levelFile, const std::string& layout = "",
                                         int level = 11) {
    LevelHarness::Options o;
    o.level = level;
    o.levelFile = levelFile;
    o.layout = layout;
    return o;
}

inline eng::Node* goalIcon(GameScene* g, int slot) {
    eng::Node* row = goals::goalRow(g);
    return row ? row->getChildByTag(goals::iconTag(slot)) : nullptr;
}

inline Language* goalLabel(GameScene* g, int slot) {
    eng::Node* icon = goalIcon(g, slot);
    return icon ? dynamic_cast<Language*>(icon->getChildByTag(slot)) : nullptr;
}

// What the head-up row shows for a slot: the number, "tick", or "" without a label.
inline std::string shownCount(GameScene* g, int slot) {
    Language* l = goalLabel(g, slot);
    if (!l) return "";
    return l->getright() ? "tick" : std::to_string(l->getLastNum());
}

inline std::string frameOf(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
}

// A tap on the middle of a node, as a player's finger lands.
inline void tapNode(eng::Node* n) {
    const eng::Size s = n->getContentSize();
    const eng::Vec2 world = n->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    eng::Headless::tap(world - eng::Director::getInstance()->getVisibleOrigin());
}

// The board text as a grid, and swaps that line up three on it.
struct BoardGrid {
    std::vector<std::vector<std::string>> t;
    explicit BoardGrid(const GameScene& g) {
        for (const std::string& row : boardRows(g)) {
            std::istringstream in(row);
            std::vector<std::string> cells;
            std::string tok;
            while (in >> tok) cells.push_back(tok);
            t.push_back(cells);
        }
    }
    int rows() const { return int(t.size()); }
    int cols() const { return t.empty() ? 0 : int(t[0].size()); }
    int colour(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows() || c >= cols()) return -1;
        const std::string& s = t[r][c];
        return s[0] >= '0' && s[0] <= '5' ? s[0] - '0' : -1;
    }
    bool movable(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows() || c >= cols()) return false;
        const std::string s = t[r][c].substr(0, t[r][c].find('/'));
        if (s == "J1" || s == "J2") return true;
        return colour(r, c) >= 0 && s.back() != 'N';
    }
};

// The cells of the lines through (r, c) (empty when none).
inline std::vector<std::pair<int, int>> lineCells(const BoardGrid& g, int r, int c) {
    std::vector<std::pair<int, int>> out;
    const int k = g.colour(r, c);
    if (k < 0) return out;
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        std::vector<std::pair<int, int>> run{{r, c}};
        for (int i = 1; g.colour(r + dr * i, c + dc * i) == k; ++i) run.push_back({r + dr * i, c + dc * i});
        for (int i = 1; g.colour(r - dr * i, c - dc * i) == k; ++i) run.push_back({r - dr * i, c - dc * i});
        if (run.size() >= 3) out.insert(out.end(), run.begin(), run.end());
    }
    return out;
}

struct Swap {
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    bool ok() const { return r1 >= 0; }
};

// The swap with the highest worth(grid after the swap, swap); ties go to the
// first found in row order. Only swaps that line up three count.
inline Swap bestSwap(BoardGrid g, const std::function<int(const BoardGrid&, const Swap&)>& worth) {
    SwapGrid cells(g.rows(), std::vector<SwapCell>(g.cols()));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            cells[r][c].movable = g.movable(r, c);
            cells[r][c].colour = g.colour(r, c);
        }
    Swap best;
    int bestWorth = -1;
    for (const FoundSwap& f : findSwaps(cells, UniversalPartner::Coloured)) {
        if (f.kind != SwapKind::Line) continue;
        const Swap s{f.row, f.col, f.row2, f.col2};
        std::swap(g.t[s.r1][s.c1], g.t[s.r2][s.c2]);
        const int w = worth(g, s);
        if (w > bestWorth) {
            bestWorth = w;
            best = s;
        }
        std::swap(g.t[s.r1][s.c1], g.t[s.r2][s.c2]);
    }
    return best;
}

// Plays best swaps until done() or the level stops taking moves; returns the
// moves made.
inline int playUntil(LevelHarness& h, const std::function<bool()>& done,
                     const std::function<int(const BoardGrid&, const Swap&)>& worth, int maxMoves = 60) {
    int moves = 0;
    while (moves < maxMoves && !done() && h.isIdle()) {
        const Swap s = bestSwap(BoardGrid(*h.scene()), worth);
        if (!s.ok()) break;
        h.drag(s.r1, s.c1, s.r2, s.c2);
        ++moves;
        if (h.stepUntilIdle() == Rest::Timeout) break;
    }
    return moves;
}

inline int anySwap(const BoardGrid&, const Swap&) {
    return 0;
}
