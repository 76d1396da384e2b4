// The level session's own bookkeeping, read and written only by board/
// (and read by the level end's time bound): the preset still to lay, the
// level's acceptance, and the per-frame driver's lock clock and busy scan.
// Held by value as GameScene::session.
#pragma once

#include <map>

#include "board/BoardPreset.h"

struct SessionState {
    BoardPreset boardPreset;              // laid by applyBoardPreset, then emptied
    std::map<int, int> presetNetColours;  // base tag -> netted fruit colour
    bool boardReady = false;              // the level file was accepted and the board is built
    // Seconds touches have been locked without a break (the per-frame check
    // counts them): how long the move under way has run.
    float lockedSeconds = 0;
    int busyScanFrom = 0;  // where the busy scan starts: the cell found busy last
};
