/*
 * Replaces the engine's log sink with one that stores each line, and puts the former sink back on
 * destruction. Nested captures must therefore end in reverse order.
 */
#include "support/LogCapture.h"

namespace hmtest {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed.
    previous_ = eng::setLogSink([this](eng::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { eng::setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

std::string LogCapture::joined() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

}  // namespace hmtest
