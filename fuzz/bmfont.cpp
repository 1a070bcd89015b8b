// Arbitrary bytes through the BMFont reader (text and XML forms), then the label node's uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/formats/BMFontLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    eng::BMFontData font = eng::BMFontLoader::loadString(std::string_view(reinterpret_cast<const char*>(data), size), "", "fuzz");
    if (font.empty()) return 0;
    for (uint32_t c = 0; c < 128; ++c) {
        (void)font.findChar(c);
        (void)font.kerning(c, 'A');
    }
    font.validateAgainstPage(font.scaleW, font.scaleH);
    return 0;
}
