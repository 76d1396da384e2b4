// The 48-bit linear congruential generator (POSIX drand48 family).
#include "platform/Random.h"

namespace eng {

namespace {
constexpr uint64_t kA = 0x5DEECE66Dull;
constexpr uint64_t kC = 0xB;
constexpr uint64_t kMask = 0xFFFFFFFFFFFFull;  // 2^48 - 1
}  // namespace

void Rand48::seed(long s) {
    // Masking first makes a negative seed work whatever the width of long: -1 becomes 0xFFFFFFFF.
    uint64_t low32 = static_cast<uint64_t>(s) & 0xFFFFFFFFull;
    x_ = (low32 << 16) | 0x330Eull;
}

void Rand48::advance() {
    // The product may overflow 64 bits, but unsigned wrap-around keeps the low 48 bits exact.
    x_ = (kA * x_ + kC) & kMask;
}

long Rand48::next() {
    advance();
    return static_cast<long>(x_ >> 17);
}

long Rand48::nextSigned() {
    advance();
    // The narrowing to 32 bits turns the top bit into the sign: 0x80000000 gives -2147483648.
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(x_ >> 16)));
}

double Rand48::nextDouble() {
    advance();
    return static_cast<double>(x_) / 281474976710656.0;  // 2^48
}

Rand48& globalRandom() {
    static Rand48 r;
    return r;
}

void srand48(long seed) {
    globalRandom().seed(seed);
}
long lrand48() {
    return globalRandom().next();
}

}  // namespace eng
