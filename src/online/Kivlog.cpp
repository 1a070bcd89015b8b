/*
 * Formats printf-style text and hands it to the application's log. One macro generates the five
 * level methods, and all of them go through send().
 */
#include "src/online/Kivlog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Config.h"
#include "src/online/NDKHelper.h"

namespace {

void send(const char* type, const char* format, va_list args) {
    if (!Config::KIV_ANDROID_DEBUG) return;
    char text[Kivlog::kMaxChars + 1];
    // vsnprintf cuts longer text at kMaxChars characters and uses the extra byte for the closing
    // zero.
    std::vsnprintf(text, sizeof text, format, args);
    sendMessageWithParams("myLog", eng::Value(eng::ValueMap{{"logType", type}, {"logMessage", std::string(text)}}));
}

}  // namespace

// #letter makes the method's own name the logType, so d() sends "d".
#define KIVLOG_LEVEL(letter)                                  \
    void Kivlog::letter(const char* format, ...) {            \
        va_list args;                                         \
        va_start(args, format);                               \
        send(#letter, format, args);                          \
        va_end(args);                                         \
    }
KIVLOG_LEVEL(d)
KIVLOG_LEVEL(e)
KIVLOG_LEVEL(v)
KIVLOG_LEVEL(i)
KIVLOG_LEVEL(w)
#undef KIVLOG_LEVEL

void Kivlog::setEnabled(bool on) { sendMessageWithParams("setUp", eng::Value(eng::ValueMap{{"isEnabled", on}})); }
