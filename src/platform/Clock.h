// The one clock. Real time by default; tests, the simulator and replays fix
// it to a start time that advances only with the frames the director steps.
#pragma once

#include <cmath>
#include <ctime>

namespace eng {

class Clock {
public:
    static Clock* getInstance();
    // The latest start a fixed clock takes (9999-12-31 23:59:59 UTC): later
    // ones overflow whole seconds and four-digit years. Command lines and
    // scripts refuse more.
    static constexpr long long kLatestFixedStart = 253402300799LL;
    // Seconds since the epoch, as the game reads "the current time".
    double now() const;
    // Whole seconds. Sums of frame steps land a hair below the integer they
    // stand for (120 steps of 1/60 s), so a microsecond of slack is allowed.
    long nowSeconds() const { return static_cast<long>(std::floor(now() + 1e-6)); }
    // Local date-time of now (UTC when the clock is fixed, so runs agree).
    std::tm localTime() const;

    void useRealTime();
    void setFixed(double startSeconds);
    bool isFixed() const { return fixed_; }
    // Called by the director each frame; moves a fixed clock forward.
    void advance(double dt);

private:
    bool fixed_ = false;
    double fixedStart_ = 0;
    double fixedElapsed_ = 0;  // kept apart from the start: small steps stay exact
};

}  // namespace eng
