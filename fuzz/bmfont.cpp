// Arbitrary bytes through the BMFont reader (text and XML forms), then the label node's uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/formats/BMFontLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::BMFontData font = eng::BMFontLoader::loadString(fuzz::text(data, size), "", "fuzz");
    if (font.empty()) return 0;
    for (uint32_t c = 0; c < 128; ++c) {
        (void)font.findChar(c);
        (void)font.kerning(c, 'A');
    }
    font.validateAgainstPage(font.scaleW, font.scaleH);
    return 0;
}
