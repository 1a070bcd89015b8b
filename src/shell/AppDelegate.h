#pragma once
// The application's start-up: view, design resolution, search paths, sprite sheets, the
// resource profile and the random seed, the navigator, then the first scene; and the trip to the
// background.
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"

class Navigator;

class AppDelegate : public eng::Application {
public:
    // Options::level for a start-up that opens no scene (tests and tools open their own).
    static constexpr int kNoScene = -1;

    struct Options {
        int level = 0;        // 0 opens the title; N > 0 opens level N directly (development)
        std::optional<long> seed;  // none seeds the random numbers from the clock; any given one, 0 too, is the seed
        std::string mapFile;  // a map file to play as `level` instead of "levels/map%d.tmx"
        std::string resourcesDir;  // the packaged resources folder; empty: see ResourceRoot
    };

    AppDelegate();
    explicit AppDelegate(Options options);
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The navigator this start-up installed (null before launch).
    Navigator* navigator() const { return navigator_.get(); }

private:
    Options options_;
    std::unique_ptr<Navigator> navigator_;
};
