// Level records in the profile document: fifteen groups "BIGLEVEL1" ..
// "BIGLEVEL15", each with its ten records "level<N>" in level order.
#pragma once

#include <string>

constexpr int kLevelCount = 150;
constexpr int kLevelsPerGroup = 10;
constexpr int kGroupCount = kLevelCount / kLevelsPerGroup;
constexpr int kSkipLevelPrice = 39;

// "BIGLEVEL" + g for g in 1..15, "" otherwise.
std::string getBigLevelfromLevel(int g);
// The group of a level: level / 10 rounded up (0 for level < 1).
int levelGroupOf(int level);
// "level" + the level number.
std::string levelRecordName(int level);
