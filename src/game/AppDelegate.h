#pragma once
// The application's start-up: view, design resolution, search paths, sprite sheets, the
// resource profile and the random seed, then the first scene; and the trip to the background.
#include <string>

#include "engine/app/Application.h"

class Level;

class AppDelegate : public eng::Application {
public:
    struct Options {
        int level = 1;       // the level opened at start (until the title and map screens exist); 0 none
        long seed = 0;       // 0 seeds the random numbers from the clock; else this fixed seed
        std::string mapFile;  // a map file to play as `level` instead of "levels/map%d.tmx"
    };

    AppDelegate() = default;
    explicit AppDelegate(Options options) : options_(options) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Loads level `number` into a new gameplay scene and starts it; false (logged) when the
    // level's map is missing or refused.
    static bool openLevel(int number);
    // The same with a level already loaded (the caller keeps its own reference); null is refused.
    static bool openLevel(Level* level);

private:
    Options options_;
};
