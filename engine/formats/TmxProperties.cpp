/*
 * Reads custom properties into a name-to-value map and parses colour strings. readTmxProperties
 * starts readInto at depth 0, which converts by declared type and calls itself for class
 * properties. Text that does not convert is logged and stored unchanged, so the name stays present
 * in the map; when a name repeats, the later entry replaces the earlier.
 */
#include "engine/formats/TmxProperties.h"

#include <charconv>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/formats/XmlNode.h"

namespace eng {

namespace {

// Bounds the recursion in readInto: sixteen nested class levels are read, and a class at the
// seventeenth is stored as an empty map.
constexpr int kMaxClassDepth = 16;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void readInto(const XmlNode& element, const std::string& source, int depth, TmxProperties& out) {
    const XmlNode* props = element.child("properties");
    if (!props) return;
    for (const XmlNode* p : props->childrenNamed("property")) {
        const std::string name = p->attribute("name");
        const std::string type = p->attribute("type", "string");
        // Multi-line strings are stored as the element's text, without a value attribute.
        const std::string* valueAttr = p->findAttribute("value");
        // A present but empty value attribute wins over the element's text.
        const std::string text = valueAttr ? *valueAttr : p->text();
        if (type == "class") {
            TmxProperties members;
            if (depth < kMaxClassDepth) readInto(*p, source, depth + 1, members);
            else logWarning("%s line %d: class property nested too deeply", source.c_str(), p->line());
            out[name] = Value(std::move(members));
        } else if (type == "int" || type == "object") {
            int v = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be consumed, so "12px" stays text, as does a number too large
            // for int, which from_chars reports through ec.
            if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) {
                out[name] = Value(v);
            } else {
                logWarning("%s line %d: property \"%s\" is not an int: \"%s\"", source.c_str(), p->line(),
                           name.c_str(), text.c_str());
                out[name] = Value(text);
            }
        } else if (type == "float") {
            double v = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) {
                out[name] = Value(v);
            } else {
                logWarning("%s line %d: property \"%s\" is not a float: \"%s\"", source.c_str(), p->line(),
                           name.c_str(), text.c_str());
                out[name] = Value(text);
            }
        } else if (type == "bool") {
            // Empty text counts as false, without a warning.
            if (text == "true" || text == "1") out[name] = Value(true);
            else if (text == "false" || text == "0" || text.empty()) out[name] = Value(false);
            else {
                logWarning("%s line %d: property \"%s\" is not a bool: \"%s\"", source.c_str(), p->line(),
                           name.c_str(), text.c_str());
                out[name] = Value(text);
            }
        } else {
            // string, file, color and anything newer: the text as written.
            out[name] = Value(text);
        }
    }
}

}  // namespace

TmxProperties readTmxProperties(const XmlNode& element, const std::string& source) {
    TmxProperties out;
    readInto(element, source, 0, out);
    return out;
}

Color4B parseTmxColor(const std::string& text, Color4B fallback) {
    std::string_view s = text;
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    // Length is checked first, so the loop reads whole pairs and fills three or four bytes.
    if (s.size() != 6 && s.size() != 8) return fallback;
    uint8_t bytes[4];
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = hexDigit(s[2 * i]);
        const int lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return fallback;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (s.size() == 6) return Color4B(bytes[0], bytes[1], bytes[2], 255);
    // Eight digits put alpha first, while Color4B takes it last: "#80FF0000" becomes (255, 0, 0,
    // 128).
    return Color4B(bytes[1], bytes[2], bytes[3], bytes[0]);
}

}  // namespace eng
