// The one clock: real time, or a fixed start moved on by the frames stepped.
#include "platform/Clock.h"

#include <chrono>

namespace eng {

Clock* Clock::getInstance() {
    static Clock clock;
    return &clock;
}

double Clock::now() const {
    if (fixed_) return fixedStart_ + fixedElapsed_;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(nowSeconds());
    std::tm out{};
    if (fixed_)
        gmtime_r(&t, &out);
    else
        localtime_r(&t, &out);
    return out;
}

void Clock::useRealTime() {
    fixed_ = false;
}

void Clock::setFixed(double startSeconds) {
    fixed_ = true;
    fixedStart_ = startSeconds;
    fixedElapsed_ = 0;
}

void Clock::advance(double dt) {
    if (fixed_ && dt > 0) fixedElapsed_ += dt;
}

}  // namespace eng
