/*
 * Answers time queries from one replaceable function, falling back to the system clock while that
 * function is empty.
 */
#include "engine/platform/Clock.h"

namespace eng {

namespace {
std::function<std::time_t()>& source() {
    static std::function<std::time_t()> fn;
    return fn;
}
}  // namespace

std::time_t Clock::now() { return source() ? source()() : std::time(nullptr); }

void Clock::setSource(std::function<std::time_t()> fn) { source() = std::move(fn); }

std::tm Clock::utc(std::time_t t) {
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

ScopedFixedClock::ScopedFixedClock(std::time_t t) : now_(t) {
    // The lambda captures this, so later set() and advance() calls show in Clock::now().
    Clock::setSource([this] { return now_; });
}

ScopedFixedClock::~ScopedFixedClock() { Clock::setSource({}); }

}  // namespace eng
