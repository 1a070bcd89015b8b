/*
 * Formats printf-style messages into strings and passes each to one shared sink, or to stderr when
 * no sink is set. log, logWarning and logError differ only in level and end in logAt.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It runs on a copy because reading a va_list uses it up, and the
    // second pass needs args fresh.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One more than n, for the terminating zero that vsnprintf writes.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void logAt(LogLevel level, const std::string& line) {
    if (currentSink()) {
        currentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

// A macro because va_start must run in the variadic function itself; it relies on a parameter
// named format.
#define HM_LOG_AT(level)                      \
    va_list args;                             \
    va_start(args, format);                   \
    std::string line = vformat(format, args); \
    va_end(args);                             \
    logAt(level, line)

void log(const char* format, ...) { HM_LOG_AT(LogLevel::Info); }
void logWarning(const char* format, ...) { HM_LOG_AT(LogLevel::Warning); }
void logError(const char* format, ...) { HM_LOG_AT(LogLevel::Error); }

#undef HM_LOG_AT

LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

}  // namespace eng
