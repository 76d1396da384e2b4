// Scene changes the dialogs make: back to the level map, or a new session
// of a level.
//
// The level map is not built yet. Until it is, goToMap opens, in a fresh
// level session, the level the map would lead to: the next one when a win
// or a paid skip prepared the move on (the profile's GoNext and
// NextLevel), else the level just left. The map's move-on flags are left
// as they are for the map to read.
#pragma once

// Replaces the running scene with the level map.
void goToMap();
// The map's music (when music is on): volume 0.5, looped.
void playMapMusic();
// Replaces the running scene with a new session of the level, no pre-level
// props. False (logged, nothing changes) when the level cannot be opened.
bool openLevel(int level);
