// Move resolution's own counters, apart from the session's shared table:
// the bounds that stop a board that would fall or cascade for ever, and the
// reshuffles and tutorial refill of the current level. Held by GameScene as
// resolveState_, allocated by resolveState() on first use; the level end
// (rules/) resets cascadePasses for its bonus.
#pragma once

struct ResolveState {
    // Fall waves with movement in the current step; bounds a level whose
    // portals feed each other in a ring (pieces would circle for ever).
    int fallWaves = 0;
    // Cascade passes since the last move ended, or since the win's bonus
    // began; bounds a refill that keeps dealing lines (too few colours),
    // which would cascade for ever.
    int cascadePasses = 0;
    // Reshuffles started since the level began (read by the simulator).
    int reshufflesMade = 0;
    bool leadRefillUsed = false;  // the tutorial's fixed refill colours have been dealt once
};
