#pragma once
// Where the bridge's outgoing messages and the application's direct static calls go: JNI to the
// application's Java classes when the game runs inside a JVM, the in-process desktop stand-in
// of the application otherwise.
#include <optional>
#include <string>

class AppTransport {
public:
    virtual ~AppTransport() = default;

    // Hands a message text to the application's receiver; false when it has none (dropped).
    virtual bool sendMessage(const std::string& text) = 0;
    // Calls a static boolean method of an application class ("com/torvena/lib/KivUtils"),
    // without argument or with one string; nullopt when the class or the method is missing.
    virtual std::optional<bool> callStaticBool(const std::string& className, const std::string& method,
                                               const std::optional<std::string>& argument) = 0;

    // The installed transport; the desktop stand-in until another is installed.
    static AppTransport& get();
    // Replaces the transport (not owned; nullptr goes back to the desktop stand-in).
    static void install(AppTransport* transport);
};
