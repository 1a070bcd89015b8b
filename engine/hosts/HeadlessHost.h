#pragma once
// Runs the application without a window: fixed 1/60 s frames, scripted input, screenshot calls
// and a report of the processor time each frame took.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/HostInput.h"
#include "engine/app/ScriptEvent.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/base/Geometry.h"

namespace eng {

class Application;

// Processor time per frame in microseconds: count, min and max over every frame run so far, the
// median over the latest HeadlessHost::kBudgetWindow frames (so hours of frames take no more memory).
struct FrameBudget {
    int frames = 0;
    double minMicros = 0, medianMicros = 0, maxMicros = 0;
};

// Frames are numbered from 1: frame 1 is the first mainLoop after launch. A script event for frame
// F is queued just before frame F runs, so its listeners are called in frame F's input stage; a
// screenshot for frame F is taken after frame F has been drawn. While the director's animation is
// stopped (the app is in the background) frames still count but the director does not run.
class HeadlessHost {
public:
    static constexpr float kFrameSeconds = kHostFrameSeconds;
    static constexpr size_t kBudgetWindow = 4096;

    // Sets a view of `frameSize` window pixels on the director when it has none.
    explicit HeadlessHost(Application& app, const Size& frameSize = Size(720, 960));

    // Calls applicationDidFinishLaunching; false when it refused.
    bool launch();
    // Events of frames already run are dropped.
    void setScript(std::vector<ScriptEvent> events);
    // Records what the script puts in (not owned; nullptr stops).
    void setRecorder(ScriptRecorder* recorder) { input_.setRecorder(recorder); }
    // Called with the frame number for each Screenshot event (the renderer captures then).
    void setScreenshotHook(std::function<void(int frame)> hook) { screenshotHook_ = std::move(hook); }

    // Runs up to `frames` frames; stops early when the director is asked to end. Returns how many ran.
    int run(int frames);
    // Runs frames until `frame` has run.
    int runUntil(int frame) { return frame > frame_ ? run(frame - frame_) : 0; }
    // The last frame run (0 before the first).
    int frame() const { return frame_; }

    void enterBackground();
    void enterForeground();

    // Frames are timed (the budget, the first frame's log line) unless this turns it off: reading
    // the processor clock is a system call, a tenth of a frame that draws nothing.
    void setFrameTiming(bool on) { timing_ = on; }

    FrameBudget budget() const;
    // "frames N, cpu per frame min X us, median Y us, max Z us".
    std::string budgetReport() const;

private:
    void record(double micros);

    Application& app_;
    ScriptPlayer player_;
    HostInput input_;
    std::function<void(int)> screenshotHook_;
    std::vector<double> frameMicros_;  // a ring of the latest kBudgetWindow frame times
    int timedFrames_ = 0;
    double minMicros_ = 0, maxMicros_ = 0;
    int frame_ = 0;
    bool timing_ = true;
};

}  // namespace eng
