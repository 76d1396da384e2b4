/*
 * Computes lives, base and countdown from the values passed in and returns them in a result struct
 * for the caller to store. Negative lives are first raised to 0. spendLife and mapSetTime turn the
 * time since the base into whole periods of kRegenSeconds and, while the lives stay below the
 * maximum, move the base by just those, so a started period keeps counting. secondMove works from
 * the countdown text instead.
 */
#include "profile/LivesRules.h"

#include <cstdio>

#include "platform/Log.h"
#include "profile/CounterMath.h"
#include "profile/LivesClock.h"

namespace lives {

namespace {

// "0" or a clock text; anything else is a damaged profile.
std::string checkedBase(const std::string& base) {
    if (base == "0" || isValidClock(base)) return base;
    eng::log("lives: bad regeneration base \"%s\" in the profile; restarted", base.c_str());
    return "0";
}

// The base must already be valid, as the parse result is not checked. Two periods move it by 60
// minutes.
std::string moveBase(const std::string& base, long long periods) {
    ClockTime t;
    parseClock(base, t);
    return formatClock(addMinutes(t, periods * (kRegenSeconds / 60)));
}

// A count below none (a damaged profile, a setter given anything) counts as
// none: taking or giving one from there would run off the int's range.
int atLeastNone(int lives) {
    if (lives >= 0) return lives;
    eng::log("lives: %d lives counted as 0", lives);
    return 0;
}

// The countdown stays empty and running stays false; lives above the maximum come back as the
// maximum.
MapLives fullState(int maxLives, const std::string& base, const std::string& clock) {
    MapLives out;
    out.lives = maxLives;
    out.base = base;
    out.clock = clock;
    out.full = true;
    return out;
}

}  // namespace

SpendResult spendLife(int lives, int maxLives, const std::string& baseIn, const std::string& clock) {
    lives = atLeastNone(lives);
    SpendResult out;
    out.base = baseIn;
    if (!isValidClock(clock)) {
        eng::log("lives: the clock is not set; a life is taken and nothing is credited");
    } else {
        const std::string base = checkedBase(baseIn);
        if (base == "0") {
            out.base = clock;
        } else {
            ClockTime b, c;
            parseClock(base, b);
            parseClock(clock, c);
            const long long e = elapsedSeconds(b, c);
            if (e >= 0) {
                const long long v = e / kRegenSeconds;
                // The sum is a long long, so a very old base cannot overflow it, and here v is
                // below maxLives and fits an int.
                if (lives + v < maxLives) {
                    lives += int(v);
                    out.base = moveBase(base, v);
                } else {
                    // Time beyond the maximum is dropped and a new period starts now. With 4 of 5
                    // lives and 4000 seconds, v is 2: the lives settle at 5 and the spend leaves
                    // 4.
                    lives = maxLives;
                    out.base = clock;
                }
            }
        }
    }
    out.lives = counterPlus(lives, -1);
    return out;
}

MapLives mapSetTime(int lives, int maxLives, const std::string& baseIn, const std::string& clock) {
    lives = atLeastNone(lives);
    if (lives >= maxLives) return fullState(maxLives, baseIn, clock);
    MapLives out;
    out.lives = lives;
    out.base = baseIn;
    out.clock = clock;
    out.countdown = kCountdownStart;
    if (!isValidClock(clock)) return out;  // not running: the first answer refreshes the map
    out.running = true;
    const std::string base = checkedBase(baseIn);
    if (base == "0") {
        out.base = clock;
        return out;
    }
    ClockTime b, c;
    parseClock(base, b);
    parseClock(clock, c);
    const long long e = elapsedSeconds(b, c);
    // The base is ahead of the clock, so the clock takes its value and the countdown stays at
    // 30:00.
    if (e < 0) {
        out.clock = base;
        return out;
    }
    const long long v = e / kRegenSeconds;
    if (lives + v >= maxLives) return fullState(maxLives, baseIn, clock);
    out.lives = lives + int(v);
    out.base = moveBase(base, v);
    // The remainder is 0 to 1799, so this never gives 00:00. With e at 4000, v is 2 and 400
    // seconds are left over: 1400 to go, 23:20.
    out.countdown = formatCountdown(int(kRegenSeconds - (e - kRegenSeconds * v)));
    return out;
}

MapLives secondMove(int lives, int maxLives, const std::string& base, const std::string& clock,
                    const std::string& countdown) {
    lives = atLeastNone(lives);
    MapLives out;
    out.lives = lives;
    out.base = base;
    out.clock = clock;
    out.running = true;
    int left = parseCountdown(countdown);
    if (left < 0) {
        eng::log("lives: countdown \"%s\" is not MM:SS; restarted", countdown.c_str());
        out.countdown = kCountdownStart;
        return out;
    }
    // 00:01 becomes 00:00 here; the call after that credits the life.
    if (left > 0) {
        out.countdown = formatCountdown(left - 1);
        return out;
    }
    out.lives = counterPlus(lives, 1);
    // Moving the base along with the life keeps a later mapSetTime from crediting the same period
    // again.
    if (isValidClock(base)) out.base = moveBase(base, 1);
    if (out.lives >= maxLives) return fullState(maxLives, out.base, clock);
    out.countdown = kCountdownStart;
    return out;
}

std::string formatCountdown(int seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds > kRegenSeconds) seconds = kRegenSeconds;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

int parseCountdown(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return -1;
    for (int i : {0, 1, 3, 4}) {
        if (text[i] < '0' || text[i] > '9') return -1;
    }
    const int m = (text[0] - '0') * 10 + (text[1] - '0');
    const int s = (text[3] - '0') * 10 + (text[4] - '0');
    if (s > 59 || m * 60 + s > kRegenSeconds) return -1;
    return m * 60 + s;
}

}  // namespace lives
