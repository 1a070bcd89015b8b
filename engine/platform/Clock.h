#pragma once
// Wall-clock seconds since the epoch (UTC), read through one place so tests can stand at any second.
#include <ctime>
#include <functional>

namespace eng {

class Clock {
public:
    // The current time: the system's, or the test source when one is set.
    static std::time_t now();
    // Replaces the source (an empty function restores the system clock).
    static void setSource(std::function<std::time_t()> source);
    // UTC calendar fields of t (thread-safe gmtime).
    static std::tm utc(std::time_t t);
};

// Holds the clock at a fixed, settable second for the life of the object (tests).
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(std::time_t t);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
    void set(std::time_t t) { now_ = t; }
    void advance(std::time_t seconds) { now_ += seconds; }
    std::time_t get() const { return now_; }

private:
    std::time_t now_;
};

}  // namespace eng
