#pragma once
// Starts the online services: a frame hook that advances HTTP transfers and hands the desktop
// application's queued replies to the bridge, and the saved data's seams filled in.
class OnlineServices {
public:
    // Idempotent; called by the start-up once the director exists.
    static void install();
    // Fills ProgressHooks with the online services (install() does it too).
    static void installProgressHooks();
    // Removes the frame hook (tests).
    static void uninstall();
};
