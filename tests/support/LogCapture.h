#pragma once
// Captures the engine log for the life of the object, so a test can assert what was (not) logged.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace hmtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    std::string joined() const;

private:
    std::vector<std::string> lines_;
    eng::LogSink previous_;
};

}  // namespace hmtest
