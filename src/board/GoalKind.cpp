/*
 * Turns the goal name from a level file into a GoalKind, and looks up whether a special-piece
 * event counts toward that goal and whether it counts two. Both lookups scan constant tables from
 * the top and keep no state, so calls may come in any order.
 */
#include "board/GoalKind.h"

namespace {

struct Named {
    const char* name;
    GoalKind kind;
};
// Names are compared exactly, case included. Respelling one here would make levels that use the
// present spelling read as None.
const Named kNames[] = {
    {"targetScore", GoalKind::TargetScore},
    {"CleanFruit", GoalKind::CleanFruit},
    {"CleanIce", GoalKind::CleanIce},
    {"JuiceBox", GoalKind::JuiceBox},
    {"CleanSprint", GoalKind::CleanSprint},
    {"CleanBlow", GoalKind::CleanBlow},
    {"CleanUniversial", GoalKind::CleanUniversial},
    {"CleanBothSprintAndSprint", GoalKind::CleanBothSprintAndSprint},
    {"CleanBothBlowAndBlow", GoalKind::CleanBothBlowAndBlow},
    {"CleanBothUniversialAndUniversial", GoalKind::CleanBothUniversialAndUniversial},
    {"CleanBothSprintAndBlow", GoalKind::CleanBothSprintAndBlow},
    {"CleanBothSprintAndUniversial", GoalKind::CleanBothSprintAndUniversial},
    {"CleanBothBlowAndUniversial", GoalKind::CleanBothBlowAndUniversial},
};

// One event may have several rows, one per goal it serves. LinePairFired counts two toward
// CleanSprint but one toward CleanBothSprintAndSprint.
struct Counts {
    SpecialEvent event;
    GoalKind goal;
    bool two;
};
// Each event counts toward at most one entry per goal.
const Counts kCounts[] = {
    {SpecialEvent::LineFired, GoalKind::CleanSprint, false},
    {SpecialEvent::BombFired, GoalKind::CleanBlow, false},
    {SpecialEvent::DoubleBombFired, GoalKind::CleanBlow, true},
    {SpecialEvent::DoubleBombFired, GoalKind::CleanBothBlowAndBlow, false},
    {SpecialEvent::UniversalCaught, GoalKind::CleanUniversial, false},
    {SpecialEvent::LinePairFired, GoalKind::CleanSprint, true},
    {SpecialEvent::LinePairFired, GoalKind::CleanBothSprintAndSprint, false},
    {SpecialEvent::LineBombPairFired, GoalKind::CleanSprint, false},
    {SpecialEvent::LineBombPairFired, GoalKind::CleanBlow, false},
    {SpecialEvent::LineBombPairFired, GoalKind::CleanBothSprintAndBlow, false},
    {SpecialEvent::UniversalWithBomb, GoalKind::CleanBothBlowAndUniversial, false},
    {SpecialEvent::UniversalWithBomb, GoalKind::CleanUniversial, false},
    {SpecialEvent::UniversalWithBomb, GoalKind::CleanBlow, false},
    {SpecialEvent::UniversalWithLine, GoalKind::CleanBothSprintAndUniversial, false},
    {SpecialEvent::UniversalWithLine, GoalKind::CleanUniversial, false},
    {SpecialEvent::UniversalWithLine, GoalKind::CleanSprint, false},
    {SpecialEvent::UniversalPair, GoalKind::CleanUniversial, true},
    {SpecialEvent::UniversalPair, GoalKind::CleanBothUniversialAndUniversial, false},
    {SpecialEvent::UniversalWithFruit, GoalKind::CleanUniversial, false},
};

}  // namespace

GoalKind goalKindNamed(const std::string& name) {
    for (const Named& n : kNames) {
        if (name == n.name) return n.kind;
    }
    return GoalKind::None;
}

// Depends on the order of the enumeration: CleanSprint and everything after it is special,
// JuiceBox and everything before it is not. A new kind must be placed on the right side of
// CleanSprint.
bool isSpecialGoal(GoalKind kind) {
    return kind >= GoalKind::CleanSprint;
}

// countsTwo is written only on a match, so callers must not read it after false. UniversalWithBomb
// under CleanBlow gives true with countsTwo false; under CleanSprint it has no row and gives
// false.
bool specialEventCounts(SpecialEvent event, GoalKind goal, bool& countsTwo) {
    for (const Counts& c : kCounts) {
        if (c.event == event && c.goal == goal) {
            countsTwo = c.two;
            return true;
        }
    }
    return false;
}
