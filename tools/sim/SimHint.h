// The swap the game's last board check hinted at, as a drag.
#pragma once

class GameScene;

// False when the check found no move (or none has run yet).
bool hintedSwap(const GameScene& g, int& r1, int& c1, int& r2, int& c2);
