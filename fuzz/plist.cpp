// Arbitrary bytes through the property-list reader, then every value's conversions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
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
    touch(eng::Plist::readString(fuzz::text(data, size), "fuzz"));
    return 0;
}
