// Saturating arithmetic for the profile's counters (coins, lives, prop
// stocks). Every credit, price and use goes through counterPlus, so a counter
// never wraps: a sum past kCounterMax stays at kCounterMax and nothing goes
// below 0. kCounterMax is the largest int, so a value that is already in range
// is never lowered by a credit.
#pragma once

#include <climits>

constexpr int kCounterMax = INT_MAX;  // 2,147,483,647

// value + delta, held within [0, kCounterMax].
constexpr int counterPlus(int value, long long delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return sum < 0 ? 0 : sum > kCounterMax ? kCounterMax : static_cast<int>(sum);
}
