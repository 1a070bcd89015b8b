// The application transport of the JNI library: messages go to the Java bridge class, static
// calls to the application's classes, and the native entry point's texts to the bridge. Installed
// when the library is loaded.
#include <optional>
#include <string>

#include "engine/platform/jni/JniHelper.h"
#include "src/online/AppTransport.h"
#include "src/online/NDKHelper.h"

namespace {

class JniAppTransport : public AppTransport {
public:
    bool sendMessage(const std::string& text) override {
        return eng::JniHelper::callStaticVoidString("com/torvena/ndkwrapper/AndroidNDKHelper", "ReceiveCppMessage", text);
    }
    std::optional<bool> callStaticBool(const std::string& className, const std::string& method,
                                       const std::optional<std::string>& argument) override {
        return eng::JniHelper::callStaticBoolean(className.c_str(), method.c_str(), argument);
    }
};

JniAppTransport transport;

const bool installed = [] {
    AppTransport::install(&transport);
    eng::JniHelper::setIncomingHandler([](const std::string& text) { NDKHelper::handleIncomingText(text); });
    return true;
}();

}  // namespace
