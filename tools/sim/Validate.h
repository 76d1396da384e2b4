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
    int moves = 0;  // hinted moves played from each deal, timed in frames
};

// A move that keeps touches locked longer than this is a fault of the
// level: 20 s at 60 frames a second, past the longest the shipped levels
// deal (a win with its bonus, about 19 s) and well short of a cascade that
// runs to its bound or of the fall step's guard against circling pieces.
constexpr int kSlowMoveFrames = 1200;

// The longest of the moves validateMoves played, and how many it played.
struct LongestMove {
    int frames = -1, level = 0, move = 0;
    long clock = 0;
    int played = 0;
};

// The static checks of one level file (no engine needed).
std::vector<std::string> validateLevelFile(const std::string& path, int level);
// The profile: every element, fifteen groups of ten records in level order.
std::vector<std::string> validateProfile(const std::string& path);
// Builds the level in the game (tutorials on) from `seeds` clocks and checks
// the dealt board: no ready line, tutorial cells holding pieces.
std::vector<std::string> validateDeal(const ValidateOptions& o, int level);
// Plays `moves` hinted swaps (tutorials off) from each of `seeds` clocks and
// reports every move that took more than kSlowMoveFrames to come to rest.
std::vector<std::string> validateMoves(const ValidateOptions& o, int level, LongestMove& longest);

// Status 0, or 1 when there are problems.
int runValidate(const ValidateOptions& o);
