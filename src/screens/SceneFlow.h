// Scene changes the dialogs make: back to the level map, or a new session
// of a level.
#pragma once

// Replaces the running scene with the level map. After a win or a paid
// skip the map finds its move-on flags set and walks on to the next level.
void goToMap();
// Has the map's pictures decoded on the picture workers now, for a dialog
// that may lead to it: the change then does not wait for them.
void decodeMapAhead();
// The map's music (when music is on): volume 0.5, looped.
void playMapMusic();
// Replaces the running scene with a new session of the level, no pre-level
// props. False (logged, nothing changes) when the level cannot be opened.
bool openLevel(int level);
