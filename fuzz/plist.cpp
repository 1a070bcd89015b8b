// Arbitrary bytes through the property-list reader, then every value's conversions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/formats/Plist.h"

namespace {
void touch(const eng::Value& v) {
    (void)v.asInt();
    (void)v.asDouble();
    (void)v.asString();
    for (const auto& item : v.asValueVector()) touch(item);
    for (const auto& [key, item] : v.asValueMap()) touch(item);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    touch(eng::Plist::readString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz"));
    return 0;
}
