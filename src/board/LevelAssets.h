// Everything a level session can show or play, loaded before its first
// frame: its pictures (kept cached while the level runs, though the session
// drops them from the cache once placed), every sound effect, and the
// particle list with its texture. No frame of a level then waits for a file.
#pragma once

#include <string>
#include <vector>

void preloadLevelAssets();
// The pictures a level loads by file (its particles' too), for a screen
// before it to decode ahead.
std::vector<std::string> levelPictures();
// The sound effects a level plays, for a start that decodes them ahead.
std::vector<std::string> levelEffects();

// The spray of sparks where a plain fruit clears (one emitter per fruit).
constexpr char kClearBurstList[] = "ClearBurst.plist";
