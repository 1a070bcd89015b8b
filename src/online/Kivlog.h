#pragma once
// The leveled log of the platform layer: each level sends its text to the application's log
// ("myLog"), only while the build's debug switch (Config::KIV_ANDROID_DEBUG) is on.
class Kivlog {
public:
    static constexpr int kMaxChars = 16384;

    static void d(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void e(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void v(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void i(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void w(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Tells the application whether to log ("setUp" with "isEnabled").
    static void setEnabled(bool on);
};
