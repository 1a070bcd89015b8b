// Fuzzes the compressed text form's reader: any stored text either expands or throws a
// runtime_error, within the inflation bound; what expands compresses back to itself.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/formats/Base64.h"
#include "src/online/KivUtils.h"
#include "src/support/CompressedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(fuzz::text(data, size));

    std::string decoded;
    if (!eng::decodeBase64(eng::encodeBase64(input), decoded) || decoded != input) std::abort();
    eng::decodeBase64(input, decoded, eng::Base64Mode::Lenient);
    eng::decodeBase64(input, decoded, eng::Base64Mode::Strict);

    std::string text;
    try {
        text = KivUtils::deCompress(input);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (text.size() > CompressedText::kMaxInflatedBytes) std::abort();
    if (KivUtils::deCompress(KivUtils::compress(text)) != text) std::abort();
    return 0;
}
