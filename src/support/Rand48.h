#pragma once
// The C library's 48-bit linear congruential generator (srand48 / lrand48 / drand48), kept in
// our own state so the board's numbers are reproducible for a seed and untouched by other users.
#include <cstdint>

class Rand48 {
public:
    // srand48: the high 32 bits of the state are the seed, the low 16 bits 0x330E.
    void seed(long seedValue);
    // lrand48: a non-negative 31-bit number.
    long nextLong();
    // drand48: a double in [0, 1).
    double nextDouble();

    // The process generator used by Kit and the board rules.
    static Rand48& shared();

private:
    void step();
    uint64_t state_ = 0x1234ABCD330EULL;  // the generator's state before any srand48 call
};
