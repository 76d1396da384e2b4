// The one clock: real time, or a fixed start moved on by the frames stepped.
#include "platform/Clock.h"

#include <chrono>

namespace eng {

Clock* Clock::getInstance() {
    static Clock clock;
    return &clock;
}

double Clock::now() const {
    if (fixed_) return fixedNow_;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(now());
    std::tm out{};
    if (fixed_)
        gmtime_r(&t, &out);
    else
        localtime_r(&t, &out);
    return out;
}

void Clock::useRealTime() { fixed_ = false; }

void Clock::setFixed(double startSeconds) {
    fixed_ = true;
    fixedNow_ = startSeconds;
}

void Clock::advance(double dt) {
    if (fixed_ && dt > 0) fixedNow_ += dt;
}

}  // namespace eng
