#pragma once
// The JNI edge, kept out of every other header: the Java VM the library was loaded into, calls of
// static Java methods, and the handler that receives the application's incoming texts. Built
// only into the JNI library.
#include <functional>
#include <optional>
#include <string>

namespace eng {

class JniHelper {
public:
    using IncomingHandler = std::function<void(const std::string&)>;

    // The VM (a JavaVM*), set by JNI_OnLoad.
    static void setJavaVM(void* vm);
    static bool hasJavaVM();

    // Calls a static "(Ljava/lang/String;)V" method; false (nothing thrown) when the class or
    // method is missing or the call threw.
    static bool callStaticVoidString(const char* className, const char* method, const std::string& argument);
    // Calls a static "()Z" method, or "(Ljava/lang/String;)Z" with an argument; nullopt when the
    // class or method is missing or the call threw.
    static std::optional<bool> callStaticBoolean(const char* className, const char* method,
                                                 const std::optional<std::string>& argument);

    // What the native entry point hands each received text to.
    static void setIncomingHandler(IncomingHandler handler);
    static void deliverIncoming(const std::string& text);

    // UTF-8 to UTF-16 and back, replacing invalid sequences with U+FFFD (the VM's own "modified
    // UTF-8" is not used, so any text crosses intact).
    static std::u16string toUtf16(const std::string& text);
    static std::string toUtf8(const std::u16string& text);
};

}  // namespace eng
