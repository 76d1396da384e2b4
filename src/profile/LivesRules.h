// The lives rules as pure functions of the lives, their maximum, the
// regeneration base and the clock. The profile (spendLife, settleMapLives,
// countdownTick) and the level map apply them; tests drive them directly.
//
// base: "0" (no regeneration ever started) or a clock text.
// clock: the profile's running clock, empty until the host's first time
// answer.
//
// The clock is unset (not a valid clock text): nothing is credited and no
// base is started or moved, since both would be computed against a time
// nobody knows. Spending still takes the life (and keeps the stored base);
// the map shows the lives as they are with a still "30:00" and starts no
// countdown until the first answer refreshes it. Lives at or above the
// maximum show as full whatever the clock.
//
// A base that is neither "0" nor a valid clock text (a damaged profile) is
// read as "0": regeneration restarts from the clock.
#pragma once

#include <string>

namespace lives {

constexpr int kRegenSeconds = 1800;
constexpr char kCountdownStart[] = "30:00";

// Spending a life when the level is left or retried.
struct SpendResult {
    int lives = 0;
    std::string base;  // the base to store; unchanged when nothing moved it
};
SpendResult spendLife(int lives, int maxLives, const std::string& base, const std::string& clock);

// What the map shows for the lives (HomeSelect::setTime and secondMove).
struct MapLives {
    int lives = 0;
    std::string base;       // the base to store
    std::string clock;      // the clock to keep (set to the base when it was behind it)
    bool full = false;      // show "bloodFull.png" instead of the countdown; no countdown runs
    std::string countdown;  // MM:SS when not full
    bool running = false;   // start (or keep) the one-second countdown
};
// The map's recomputation when it has been built or a return from the
// background has been answered.
MapLives mapSetTime(int lives, int maxLives, const std::string& base, const std::string& clock);
// One second of the map's countdown. A countdown text that is not MM:SS
// (minutes 0..30, seconds 0..59) restarts at "30:00".
MapLives secondMove(int lives, int maxLives, const std::string& base, const std::string& clock,
                    const std::string& countdown);

// MM:SS of a number of seconds (0..1800).
std::string formatCountdown(int seconds);
// Seconds of an MM:SS text; -1 when it is not one.
int parseCountdown(const std::string& text);

}  // namespace lives
