// The goal kinds a level names (its "totalContinal"), read once into an
// enumeration, and the one table of which special-piece event counts toward
// which goal.
#pragma once

#include <string>

enum class GoalKind {
    None,  // no goal element, or a name the game does not know
    TargetScore,
    CleanFruit,
    CleanIce,
    JuiceBox,
    CleanSprint,
    CleanBlow,
    CleanUniversial,
    CleanBothSprintAndSprint,
    CleanBothBlowAndBlow,
    CleanBothUniversialAndUniversial,
    CleanBothSprintAndBlow,
    CleanBothSprintAndUniversial,
    CleanBothBlowAndUniversial,
};

// The kind a level file names; None for any other name.
GoalKind goalKindNamed(const std::string& name);
// The goals counted in special-piece events (goal event 10).
bool isSpecialGoal(GoalKind kind);

// What special pieces do, as the special-piece goals count it.
enum class SpecialEvent {
    LineFired,           // a line blaster sweeps
    BombFired,           // a bomb blasts
    DoubleBombFired,     // the 5 x 5 blast of two bombs swapped together
    UniversalCaught,     // a universal piece caught by an effect
    LinePairFired,       // two line blasters swapped together
    LineBombPairFired,   // a line blaster and a bomb swapped together
    UniversalWithBomb,   // the universal piece swapped with a bomb
    UniversalWithLine,   // ... with a line blaster
    UniversalPair,       // two universal pieces swapped together
    UniversalWithFruit,  // ... with a plain or countdown fruit
};

// Whether the event counts toward the goal, and whether it counts two.
bool specialEventCounts(SpecialEvent event, GoalKind goal, bool& countsTwo);

// A goal slot (goalCount) the level does not use.
constexpr int kNoGoal = -1;

// The event codes contionFruit counts, the one writer of the goal counts.
// 0..5 are a fruit of that colour cleared.
namespace goalEvent {
constexpr int kLastColour = 5;
constexpr int kThinIce = 6;  // ice of thickness 1 broken
constexpr int kThickIce = 7;
constexpr int kJuiceBox1 = 8;  // a juice box of type kTypeJuice1 arrived
constexpr int kJuiceBox2 = 9;
constexpr int kSpecial = 10;     // a special-piece event the goal counts
constexpr int kScoreCheck = 11;  // the end-of-move score check
}  // namespace goalEvent
