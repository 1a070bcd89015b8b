/*
 * Steps a 48-bit state once per draw and derives the number from the new state.
 */
#include "src/support/Rand48.h"

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Rand48::seed(long seedValue) {
    // Only the low 32 bits of the seed count; seed 1 gives state 0x1330E.
    state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330EULL) & kMask;
}

void Rand48::step() { state_ = (state_ * kMultiplier + kIncrement) & kMask; }

long Rand48::nextLong() {
    step();
    // 48 - 17 leaves 31 bits, so even a 32-bit long stays non-negative.
    return static_cast<long>(state_ >> 17);
}

double Rand48::nextDouble() {
    step();
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

Rand48& Rand48::shared() {
    static Rand48 generator;
    return generator;
}
