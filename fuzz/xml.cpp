// Arbitrary bytes through the XML reader, then a walk over everything it produced.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/formats/XmlDocument.h"

namespace {
size_t walk(const eng::XmlNode& node) {
    size_t n = node.name().size() + node.text().size();
    for (const auto& a : node.attributes()) n += a.name.size() + a.value.size() + node.intAttribute(a.name);
    for (const auto& c : node.children()) n += walk(c);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::XmlDocument doc = eng::XmlDocument::parse(fuzz::text(data, size), "fuzz");
    if (!doc.empty()) walk(doc.root());
    return 0;
}
