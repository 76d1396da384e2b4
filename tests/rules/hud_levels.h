// Small level files written by the rules tests: a plain board of the given
// size with a chosen limit kind, limit and goal element.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/LevelHarness.h"
#include "support/Scratch.h"

struct RulesLevel {
    int rows = 5, cols = 5;
    std::string continal = "0";  // "0": moves; anything else: seconds
    int limit = 20;
    std::string goalKind = "targetScore";
    std::string goalElement = "<targetScore>1000</targetScore>";
};

// Writes the level under the build tree and returns its path.
inline std::string writeRulesLevel(const std::string& name, const RulesLevel& l) {
    const std::filesystem::path dir = scratchDir() / "rules_levels";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".xml");
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<EraseGame>\n"
        << "<LEVEL1 maxRow=\"" << l.rows << "\" maxCol=\"" << l.cols << "\" continal=\"" << l.continal
        << "\" totalContinal=\"" << l.goalKind << "\">\n"
        << "<movesORtimes>" << l.limit << "</movesORtimes>\n"
        << l.goalElement << "\n"
        << "<CountdownFruit haved=\"false\"><CountdownFruit1>0</CountdownFruit1></CountdownFruit>\n"
        << "<barrierNode haved=\"false\"><barrierNode_3>0</barrierNode_3><barrierNode_2>0</barrierNode_2>"
           "<barrierNode_1>0</barrierNode_1><barrierNode_fixed>0</barrierNode_fixed></barrierNode>\n"
        << "<barrierNodeNet haved=\"false\"><barrierNodeNet1>0</barrierNodeNet1></barrierNodeNet>\n"
        << "<missRow haved=\"false\"><missRow1>0</missRow1></missRow>\n"
        << "<missCol haved=\"false\"><missCol1>0</missCol1></missCol>\n"
        << "<iceNode haved=\"false\"><iceNode_2>0</iceNode_2><iceNode_1>0</iceNode_1></iceNode>\n"
        << "<iceWithoutOthers haved=\"false\"><iceWithoutOthers2>0</iceWithoutOthers2>"
           "<iceWithoutOthers1>0</iceWithoutOthers1></iceWithoutOthers>\n"
        << "</LEVEL1>\n</EraseGame>\n";
    return file.string();
}

inline LevelHarness::Options rulesOptions(const std::string& name, const RulesLevel& l, int level = 11,
                                          const char* layout = "") {
    LevelHarness::Options o;
    o.level = level;
    o.levelFile = writeRulesLevel(name, l);
    o.layout = layout;
    return o;
}

// A 5 x 5 board without a line, where (0, 1) <-> (1, 1) makes 0 0 0 on row 0.
inline const char* kOneMoveLayout =
    "0 1 0 2 3\n"
    "4 0 2 3 4\n"
    "1 2 3 4 1\n"
    "2 3 4 1 2\n"
    "3 4 1 2 3";
