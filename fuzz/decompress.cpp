// Fuzzes the compressed text form's reader: any stored text either expands or throws a
// runtime_error, within the inflation bound; what expands compresses back to itself.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "src/online/Base64.h"
#include "src/online/KivUtils.h"
#include "src/online/ZlibText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    if (Base64::decode(Base64::encode(input)) != input) std::abort();

    std::string text;
    try {
        text = KivUtils::deCompress(input);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (text.size() > ZlibText::kMaxInflatedBytes) std::abort();
    if (KivUtils::deCompress(KivUtils::compress(text)) != text) std::abort();
    return 0;
}
