// Entry point of the game on the desktop and headless.
//   hollowmere [--level N] [--map FILE] [--seed S] [--headless] [--no-draw] [--frames N]
//              [--screenshot FRAME:PATH]... [--script FILE] [--record FILE] [--replay FILE]
//              [--resources DIR]
// It opens the title, or level N directly with --level (for development). Without --headless it
// opens a window (until closed, or for N frames with --frames). Headless it runs N frames (120 by
// default) of exactly 1/60 s and writes the screenshots asked for; with none asked for, it writes
// the last frame to build/screenshots/. --map plays a map file as level N (for trying out maps);
// --seed fixes the random numbers, so a script replays the same board. --record writes what went
// in (the mouse, keys and screenshots in the window, the script headless) as a script, so a
// session played in the window replays headless with the same --level, --map and --seed.
// --replay plays a recording back: its first line names the --level, --map and --seed it was
// played with, which are taken from there; the rest is its script. Headless it runs until 300
// frames after the last recorded event unless --frames says otherwise.
// --resources names the packaged resources folder (else $HM_RESOURCES_DIR, else the one the build
// was configured with). --no-draw runs headless with the rules, animations and Hud on but nothing
// rasterized (no screenshots), for the level bot and soak runs.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/hosts/HeadlessHost.h"
#include "engine/app/ScriptEvent.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/base/Log.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/LaunchArguments.h"
#if HM_HAVE_SDL
#include "engine/platform/AudioEngine.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/hosts/sdl/SdlHost.h"
#endif

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: hollowmere [--level N] [--map FILE] [--seed S] [--headless] [--no-draw] [--frames N]\n"
                 "                  [--screenshot FRAME:PATH]... [--script FILE] [--record FILE]\n"
                 "                  [--replay FILE] [--resources DIR]\n");
}

// Screenshots go next to the build folders: build/screenshots/ for build/<preset>/bin/hollowmere.
std::string defaultScreenshotFolder() {
    // build/<preset>/bin/ -> build/screenshots/, written without the ".." so the log shows where.
    const std::filesystem::path folder = eng::FileUtils::getInstance().getExecutableFolder() + "../../screenshots/";
    return folder.lexically_normal().string();
}

// Scripted headless runs must repeat: unless a writable folder is named, they get a fresh
// temporary one instead of the player's progress.
void useFreshWritableFolder() {
    const char* named = std::getenv("HM_WRITABLE_DIR");
    if (named && *named) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "hollowmere-headless-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        eng::logWarning("no temporary writable folder could be made; using the default one");
        return;
    }
    eng::FileUtils::getInstance().setWritablePath(pattern);
    eng::log("headless: progress goes to the fresh folder %s (set HM_WRITABLE_DIR to keep it elsewhere)", pattern.c_str());
}

// Writes the recording when one was asked for; false when it could not be written.
bool saveRecording(const eng::ScriptRecorder& recorder, const LaunchArguments& args) {
    if (args.record.empty()) return true;
    const std::string header = "played: " + args.commandLine +
                               "\nreplay with the same --level, --map and --seed and --script FILE";
    if (!recorder.save(args.record, header)) return false;
    eng::log("recorded %zu events in %s", recorder.events().size(), args.record.c_str());
    return true;
}

void ensureFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) eng::FileUtils::getInstance().createDirectory(path.substr(0, slash + 1));
}

int runHeadless(AppDelegate& app, eng::SceneRenderer& renderer, LaunchArguments args,
                std::vector<eng::ScriptEvent> script) {
    eng::HeadlessHost host(app);
    if (!host.launch()) return 1;
    const std::string folder = defaultScreenshotFolder();
    int frames = args.frames;
    if (frames == 0) {
        frames = 120;
        for (const auto& shot : args.screenshots) frames = std::max(frames, shot.first);
    }
    if (args.noDraw) {
        renderer.setRasterizing(false);
        if (!args.screenshots.empty()) eng::logWarning("--no-draw: nothing is drawn, so no screenshot is taken");
        args.screenshots.clear();
    } else if (args.screenshots.empty()) {
        args.screenshots.emplace_back(frames, folder + "headless-" + std::to_string(frames) + ".png");
    }
    host.setScreenshotHook([&](int frame) {
        const std::string path = folder + "shot-" + std::to_string(frame) + ".png";
        ensureFolderOf(path);
        if (renderer.saveScreenshot(path)) eng::log("screenshot of frame %d in %s", frame, path.c_str());
    });
    host.setScript(std::move(script));
    eng::ScriptRecorder recorder;
    if (!args.record.empty()) host.setRecorder(&recorder);
    std::sort(args.screenshots.begin(), args.screenshots.end());
    int ok = 0;
    for (const auto& [frame, path] : args.screenshots) {
        if (frame > frames) {
            eng::logWarning("screenshot of frame %d is after the last frame %d; not taken", frame, frames);
            continue;
        }
        host.runUntil(frame);
        ensureFolderOf(path);
        if (renderer.saveScreenshot(path)) {
            eng::log("screenshot of frame %d in %s", frame, path.c_str());
        } else {
            ok = 1;
        }
    }
    host.runUntil(frames);
    eng::log("%s", host.budgetReport().c_str());
    std::printf("Headless run finished after %d frames (no window is opened headless).\n", frames);
    for (const auto& shot : args.screenshots) {
        if (shot.first <= frames) std::printf("Picture of frame %d: %s\n", shot.first, shot.second.c_str());
    }
    if (!saveRecording(recorder, args)) ok = 1;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchArguments args;
    if (!LaunchArguments::parse(argc, argv, &args)) {
        usage();
        return 2;
    }
    std::vector<eng::ScriptEvent> script;
    if (!args.replay.empty()) {
        if (!args.script.empty()) {
            eng::logError("--replay plays the recording's own script: --script is not taken with it");
            return 2;
        }
        bool read = false;
        const std::string recording = eng::FileUtils::getInstance().getStringFromFile(args.replay,
                                                                                      eng::FileUtils::kDefaultMaxFileBytes, &read);
        if (!read) {
            eng::logError("--replay: cannot read %s", args.replay.c_str());
            return 2;
        }
        if (!args.useRecording(recording, &script)) return 2;
    } else if (!args.script.empty()) {
        script = eng::loadScriptFile(args.script);
    }

    AppDelegate app(args.app);
    eng::SceneRenderer renderer;
    renderer.install();
    if (args.headless) {
        useFreshWritableFolder();
        return runHeadless(app, renderer, args, std::move(script));
    }
#if HM_HAVE_SDL
    if (auto backend = eng::SdlAudioBackend::create()) eng::AudioEngine::getInstance().setBackend(std::move(backend));
    eng::SdlHost::Options options;
    options.frames = args.frames;
    options.screenshots = args.screenshots;
    options.screenshotFolder = defaultScreenshotFolder();
    options.script = std::move(script);
    eng::ScriptRecorder recorder;
    if (!args.record.empty()) options.recorder = &recorder;
    for (const auto& shot : options.screenshots) ensureFolderOf(shot.second);
    eng::SdlHost host(app, renderer, std::move(options));
    const int code = host.run();
    return saveRecording(recorder, args) ? code : 1;
#else
    eng::logWarning("built without SDL: running headless");
    useFreshWritableFolder();
    return runHeadless(app, renderer, args, std::move(script));
#endif
}
