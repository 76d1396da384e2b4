// plumtwist-sim validate: checks level files and the installed profile
// before anyone plays them. Each problem is one line "FILE: what"; the
// command exits 1 when there is any.
#pragma once

#include <string>
#include <vector>

struct ValidateOptions {
    std::string levelsDir;    // EraseGame1.xml .. EraseGame150.xml
    std::string packageRoot;  // sprite sheets and PermanentData.xml
    std::string profileFile;  // "" : packageRoot + "/PermanentData.xml"
    int firstLevel = 1, lastLevel = 150;
    int seeds = 2;  // deals built per level to look for ready lines
};

// The static checks of one level file (no engine needed).
std::vector<std::string> validateLevelFile(const std::string& path, int level);
// The profile: every element, fifteen groups of ten records in level order.
std::vector<std::string> validateProfile(const std::string& path);
// Builds the level in the game (tutorials on) from `seeds` clocks and checks
// the dealt board: no ready line, tutorial cells holding pieces.
std::vector<std::string> validateDeal(const ValidateOptions& o, int level);

int runValidate(const ValidateOptions& o);
// The command: plumtwist-sim validate [--levels DIR] [--assets DIR]
// [--profile FILE] [--range A..B] [--seeds K]; status 0, 1 (problems) or 2.
int validateMain(const std::vector<std::string>& args, const std::string& packageRoot);
