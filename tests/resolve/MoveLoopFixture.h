// Small level boards for the move-loop tests: a level file written from a
// few lists, a fully preset layout, and helpers to read the session back.
//
// Boards are closed to refill unless a test opens columns, so what falls is
// decided by the layout alone and the assertions never depend on the
// random colours of new pieces.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "support/LevelHarness.h"
#include "support/Scratch.h"

struct LevelPlan {
    int rows = 5, cols = 5;
    std::string moves = "0";  // "continal": "0" counts moves
    std::string goal = "targetScore";
    std::string boxes3, boxes2, boxes1, fixed, nets, ice2, ice1, iceOnly2, iceOnly1;
    std::string missRows, missCols;
    std::string spawn = "closed";  // "closed": every column gets "(x,c)"; "" no element
    std::string doors;
};

// "(r,c)" entries, five characters each.
inline std::string cells(std::initializer_list<std::pair<int, int>> list) {
    std::string out;
    for (auto [r, c] : list) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return out;
}

inline std::string levelXml(const LevelPlan& s) {
    auto list = [](const std::string& v) { return v.empty() ? std::string("0") : v; };
    auto on = [](bool b) { return b ? "\"true\"" : "\"false\""; };
    std::string spawn;
    if (s.spawn == "closed") {
        for (int c = 0; c < s.cols; ++c) spawn += "(x," + std::to_string(c) + ")";
    } else {
        spawn = s.spawn;
    }
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<EraseGame>\n<LEVEL1 maxRow=\"" +
                    std::to_string(s.rows) + "\" maxCol=\"" + std::to_string(s.cols) + "\" continal=\"" +
                    s.moves + "\" totalContinal=\"" + s.goal + "\">\n";
    x += "<movesORtimes>20</movesORtimes><targetScore>100000</targetScore>\n";
    x += "<CountdownFruit haved=\"false\"><CountdownFruit1>0</CountdownFruit1></CountdownFruit>\n";
    const bool boxes = !(s.boxes3 + s.boxes2 + s.boxes1 + s.fixed).empty();
    x += std::string("<barrierNode haved=") + on(boxes) + "><barrierNode_3>" + list(s.boxes3) +
         "</barrierNode_3><barrierNode_2>" + list(s.boxes2) + "</barrierNode_2><barrierNode_1>" +
         list(s.boxes1) + "</barrierNode_1><barrierNode_fixed>" + list(s.fixed) +
         "</barrierNode_fixed></barrierNode>\n";
    x += std::string("<barrierNodeNet haved=") + on(!s.nets.empty()) + "><barrierNodeNet1>" + list(s.nets) +
         "</barrierNodeNet1></barrierNodeNet>\n";
    x += std::string("<missRow haved=") + on(!s.missRows.empty()) + "><missRow1>" + list(s.missRows) +
         "</missRow1></missRow>\n";
    x += std::string("<missCol haved=") + on(!s.missCols.empty()) + "><missCol1>" + list(s.missCols) +
         "</missCol1></missCol>\n";
    x += std::string("<iceNode haved=") + on(!(s.ice2 + s.ice1).empty()) + "><iceNode_2>" + list(s.ice2) +
         "</iceNode_2><iceNode_1>" + list(s.ice1) + "</iceNode_1></iceNode>\n";
    x += std::string("<iceWithoutOthers haved=") + on(!(s.iceOnly2 + s.iceOnly1).empty()) +
         "><iceWithoutOthers2>" + list(s.iceOnly2) + "</iceWithoutOthers2><iceWithoutOthers1>" +
         list(s.iceOnly1) + "</iceWithoutOthers1></iceWithoutOthers>\n";
    if (!spawn.empty()) x += "<startRowCol>" + spawn + "</startRowCol>\n";
    if (!s.doors.empty()) x += "<door>" + s.doors + "</door>\n";
    x += "</LEVEL1>\n</EraseGame>\n";
    return x;
}

// Level 9 deals six colours and has no tutorial.
inline LevelHarness::Options levelOptions(const std::string& name, const LevelPlan& plan,
                                          const std::string& layout, int level = 9) {
    const std::string path = scratchFile("resolve_" + name + ".xml");
    std::ofstream(path) << levelXml(plan);
    LevelHarness::Options o;
    o.level = level;
    o.levelFile = path;
    o.layout = layout;
    return o;
}

inline std::vector<std::string> playedCues() {
    auto* b = dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
    return b ? b->playedEffects : std::vector<std::string>{};
}

inline int countOf(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s;
    return n;
}

// Filler colours 1..5 that never repeat next to themselves; '0' colour 0,
// other characters are copied as tokens (a box "#3", a net "0N", ...). A
// universal piece in the bottom-left corner keeps a move possible, so no
// reshuffle ever moves the pieces a test watches.
inline std::string fillerBoard(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    const int last = int(rows.size()) - 1;
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            std::string t = rows[r][c];
            if (t == "." && r == last && c == 0) t = "U";
            if (t == ".") t = std::to_string(1 + (2 * r + c) % 5);
            out += t + (c + 1 < int(rows[r].size()) ? " " : "\n");
        }
    }
    return out;
}

// Frames of one swap (0.1 s move + 0.1 s pause) and a little more, so the
// match has been decided and scored but nothing has fallen yet.
constexpr int kSwapFrames = 13;
