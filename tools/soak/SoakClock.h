#pragma once
// The wall clock of a soak run: a fixed start plus the frames played at 60 a second, plus the
// time the player spent away (waiting for lives). The lives refill by it, and the run is the
// same whatever the day it is played on.
#include <ctime>

namespace eng {
class HeadlessHost;
}

class SoakClock {
public:
    // Installs itself as the engine's clock until destroyed.
    SoakClock(const eng::HeadlessHost& host, std::time_t start);
    ~SoakClock();
    SoakClock(const SoakClock&) = delete;
    SoakClock& operator=(const SoakClock&) = delete;

    std::time_t now() const;
    // The player puts the game down for that long.
    void wait(std::time_t seconds) { waited_ += seconds; }
    std::time_t waited() const { return waited_; }

private:
    const eng::HeadlessHost& host_;
    std::time_t start_;
    std::time_t waited_ = 0;
};
