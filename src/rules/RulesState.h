// The rules' own phase state, apart from the session's shared table: what a
// tutorial shows now and the bonus beams in flight. Held by GameScene as
// rulesState_, allocated by rulesState() on first use.
#pragma once

struct RulesState {
    bool leadIntroShowing = false;  // a prop tutorial shows its prop off; no input is taken yet
    int leadStepShown = 0;          // board tutorials: 0 the first step, 1 the second
    int beamsFlying = 0;            // bonus beams started and not yet landed
};
