#pragma once
// The application's life-cycle hooks; the game's delegate derives from it and a host drives it.

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that exists now (the last one constructed), nullptr when none.
    static Application* getInstance();

    // Set-up once the host is ready: view, resources, first scene. false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (the delegate normally stops the frame loop and the music).
    virtual void applicationDidEnterBackground() {}
    // The app came back.
    virtual void applicationWillEnterForeground() {}
};

}  // namespace eng
