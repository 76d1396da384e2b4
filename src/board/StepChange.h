// Why the moves (or seconds) left change: the reasons that stepTime's one
// writer, GameScene::changeStepTime, takes.
#pragma once

enum class StepChange {
    LevelLimit,    // the level file's limit, when the head-up display is built
    MoveMade,      // a move, or a bonus beam landing, in a level that counts moves
    SecondPassed,  // a second in a level that counts seconds
    FiveMore,      // five more: a prop, a "5s.png" piece, the out-of-moves offer
    BonusBeam,     // a bonus beam landing in a level that counts seconds
    BonusEnded,    // the win's bonus has nothing left to do
    Direct,        // setStepTime, from outside the level's rules
};
