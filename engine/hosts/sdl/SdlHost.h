#pragma once
// Runs the application in a desktop window through SDL2: the frame is shown scaled into the
// window, the mouse is the finger, Escape and Backspace are the back key, F12 or P saves a
// screenshot. Each frame steps the game by the same fixed time as the headless host and is paced
// at the director's animation interval, so a session recorded here replays headless frame for
// frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ScriptEvent.h"

namespace eng {

class Application;
class SceneRenderer;
class ScriptRecorder;

class SdlHost {
public:
    struct Options {
        // Stop after this many frames; 0 runs until the window is closed or the app ends.
        int frames = 0;
        // Window read-backs after the frame of that number has been shown (frames count from 1).
        std::vector<std::pair<int, std::string>> screenshots;
        // Where F12, P and scripted screenshots go ("shot-<frame>.png"); created when needed.
        std::string screenshotFolder;
        // Scripted input, replayed at its frames as if it came from the mouse and keyboard.
        std::vector<ScriptEvent> script;
        // Records the mouse, the keys, the screenshots taken and the script played (not owned).
        ScriptRecorder* recorder = nullptr;
    };

    SdlHost(Application& app, SceneRenderer& renderer, Options options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Launches the app, opens the window (titled and sized from the app's view) and runs the frame
    // loop. Returns the process exit code: 0, or 1 when SDL or the app could not start.
    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
