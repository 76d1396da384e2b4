// The host's time answer as the lives clock reads it, and the arithmetic
// done on any two clocks it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "profile/LivesClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = lives::removeDashes(std::string(reinterpret_cast<const char*>(data), size));
    const std::size_t half = text.size() / 2;
    lives::ClockTime a, b;
    if (!lives::isValidClock(text.substr(0, half)) || !lives::isValidClock(text.substr(half))) {
        lives::parseClock(text, a);
        return 0;
    }
    lives::parseClock(text.substr(0, half), a);
    lives::parseClock(text.substr(half), b);
    lives::elapsedSeconds(a, b);
    lives::formatClock(lives::addSecond(a));
    lives::formatClock(lives::addMinutes(b, 1 << 20));
    return 0;
}
