/*
 * Drives the application frame by frame without a window. Each pass of run advances the frame
 * number, lets the script player feed that frame's events into the input, steps the director by a
 * fixed time and then fires the screenshot hook. Timed frames go through record, whose figures
 * budget and budgetReport summarise.
 */
#include "engine/hosts/HeadlessHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace eng {

namespace {

// Processor time of the whole process, all threads together, so time spent sleeping or waiting is
// not counted.
double processMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

HeadlessHost::HeadlessHost(Application& app, const Size& frameSize) : app_(app) {
    // A view already on the director is kept, and frameSize is then ignored.
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create("headless", frameSize));
}

bool HeadlessHost::launch() {
    if (!app_.applicationDidFinishLaunching()) {
        logError("HeadlessHost: the application did not finish launching");
        return false;
    }
    return true;
}

void HeadlessHost::setScript(std::vector<ScriptEvent> events) { player_.setScript(std::move(events), frame_); }

int HeadlessHost::run(int frames) {
    Director* director = Director::getInstance();
    int ran = 0;
    // The end request is tested between frames, so the frame that raises it still completes and is
    // counted.
    for (; ran < frames && !director->isEndRequested(); ++ran) {
        ++frame_;
        const int screenshots = player_.playFrame(frame_, input_);
        if (director->isAnimating() && !timing_) {
            director->mainLoop(kFrameSeconds);
        } else if (director->isAnimating()) {
            const double start = processMicros();
            director->mainLoop(kFrameSeconds);
            const double end = processMicros();
            record(end - start);
            // The start-up's cost as the player feels it: everything up to the first picture.
            if (timedFrames_ == 1)
                log("first frame drawn after %.1f ms of processor time since the process started", end / 1000.0);
        }
        if (screenshotHook_)
            for (int i = 0; i < screenshots; ++i) screenshotHook_(frame_);
    }
    return ran;
}

void HeadlessHost::enterBackground() { app_.applicationDidEnterBackground(); }
void HeadlessHost::enterForeground() { app_.applicationWillEnterForeground(); }

void HeadlessHost::record(double micros) {
    // timedFrames_ is still the count before this frame. The first 4096 times are appended; the
    // next has index 4096 % 4096 = 0 and replaces the oldest.
    if (frameMicros_.size() < kBudgetWindow) frameMicros_.push_back(micros);
    else frameMicros_[static_cast<size_t>(timedFrames_) % kBudgetWindow] = micros;
    // The first frame seeds both extremes; comparing with the initial 0 would pin the minimum
    // there.
    minMicros_ = timedFrames_ == 0 ? micros : std::min(minMicros_, micros);
    maxMicros_ = timedFrames_ == 0 ? micros : std::max(maxMicros_, micros);
    ++timedFrames_;
}

FrameBudget HeadlessHost::budget() const {
    FrameBudget result;
    result.frames = timedFrames_;
    if (frameMicros_.empty()) return result;
    // nth_element reorders its input, so it works on a copy and the ring keeps its order. For an
    // even count the upper middle is taken: of 1, 2, 3, 4 the median is 3.
    std::vector<double> sorted = frameMicros_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    result.minMicros = minMicros_;
    result.maxMicros = maxMicros_;
    result.medianMicros = sorted[sorted.size() / 2];
    return result;
}

std::string HeadlessHost::budgetReport() const {
    const FrameBudget b = budget();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frames %d, cpu per frame min %.0f us, median %.0f us, max %.0f us", b.frames,
                  b.minMicros, b.medianMicros, b.maxMicros);
    return buffer;
}

}  // namespace eng
