// A read-only view of a level session, for assertions: what the player can
// tell from the screen (score, moves or seconds left, goal counts, stars,
// the board, the dialog showing) and whether the board takes a touch. Tests
// assert through it rather than through GameScene's fields, so a change to
// how the session keeps its state touches this file, not every test.
//
// It holds the scene by pointer and reads it at each call; a view of no
// scene reads as an empty one (0, false, ""). It never changes the session.
// Hazard: it does not keep the scene alive. Make one where it is read
// (h.session(), session(g)) rather than keeping one past a level's end.
#pragma once

#include <string>
#include <vector>

class GameScene;

class SessionView {
public:
    explicit SessionView(const GameScene* scene) : scene_(scene) {}

    const GameScene* scene() const { return scene_; }

    int level() const;
    int score() const;
    int stars() const;  // stars earned when the level ended; 0 before
    // Moves left, or seconds on a timed level.
    int left() const;
    bool countsMoves() const;  // false on a timed level
    // What goal slot 0..5 still asks for; kNoGoal for a slot with no goal.
    int goalCount(int slot) const;
    std::vector<int> goalCounts() const;  // all six slots
    bool goalReached() const;
    bool over() const;         // moves or seconds are used up
    bool resultShown() const;  // the win or loss has been decided and shown
    bool started() const;      // play has begun (the start banner is gone)

    bool touchLocked() const;
    bool busy() const;       // pieces are still moving or clearing
    bool propArmed() const;  // an in-level prop is selected: the next touch applies it
    // The level's tutorial is still to be shown; its board step is showing.
    bool tutorialPending() const;
    bool tutorialStepShowing() const;

    std::string board() const;  // BoardDump rows joined by '\n'
    // The open level dialog's class name ("PauseLayer", ...), "" when none.
    std::string dialogName() const;
    // The same as "won", "lost", "outOfMoves" or "pause"; another dialog by
    // its class name, "" when none.
    std::string dialogKind() const;

private:
    const GameScene* scene_;
};

inline SessionView session(const GameScene* scene) {
    return SessionView(scene);
}
