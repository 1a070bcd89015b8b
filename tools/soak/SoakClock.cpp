/*
 * Gives the engine a time that advances with played frames and waited seconds.
 */
#include "tools/soak/SoakClock.h"

#include "engine/platform/Clock.h"
#include "engine/hosts/HeadlessHost.h"

SoakClock::SoakClock(const eng::HeadlessHost& host, std::time_t start) : host_(host), start_(start) {
    eng::Clock::setSource([this] { return now(); });
}

// The installed source captures `this`, so it must be removed before the object goes.
SoakClock::~SoakClock() { eng::Clock::setSource({}); }

std::time_t SoakClock::now() const { return start_ + host_.frame() / 60 + waited_; }
