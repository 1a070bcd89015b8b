// The settings store's loader on arbitrary bytes: it must never crash, and whatever it accepts
// must write back and load again as the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/platform/SettingsFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(fuzz::text(data, size));
    eng::SettingsMap values;
    std::string reason;
    if (!eng::SettingsFileFormat::decode(file, values, reason)) {
        if (!values.empty() || reason.empty()) std::abort();  // a refusal is always empty and explained
        return 0;
    }
    eng::SettingsMap again;
    if (!eng::SettingsFileFormat::decode(eng::SettingsFileFormat::encode(values), again, reason) || again != values)
        std::abort();
    return 0;
}
