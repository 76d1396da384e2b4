// The one pseudo-random generator: the 48-bit linear congruential recurrence
// of POSIX drand48 (X' = 0x5DEECE66D * X + 0xB mod 2^48), implemented here so
// every platform deals the same boards for the same seed.
#pragma once

#include <cstdint>

namespace eng {

class Rand48 {
public:
    // srand48: high 32 bits from the seed, low 16 bits 0x330E.
    void seed(long s);
    long next();          // lrand48: non-negative, 31 bits
    long nextSigned();    // mrand48: signed 32 bits
    double nextDouble();  // drand48: [0, 1)
    uint64_t state() const { return x_; }
    void setState(uint64_t x) { x_ = x & 0xFFFFFFFFFFFFull; }

private:
    void advance();
    uint64_t x_ = 0x1234ABCD330Eull;
};

// The shared generator the game uses.
Rand48& globalRandom();
void srand48(long seed);
long lrand48();

}  // namespace eng
