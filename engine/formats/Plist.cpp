/*
 * Converts an XML property list into a tree of Value objects. The text is refused if binary,
 * parsed into an XML document and freed of its optional <plist> wrapper; then a recursive reader
 * picks the conversion by element name, with arrays and dictionaries calling it again for their
 * children. The first fault is logged and passed up as false through all levels, so the caller
 * gets an empty Value instead of a partial tree. The file functions load the text and build on the
 * string one.
 */
#include "engine/formats/Plist.h"

#include <charconv>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/formats/Base64.h"
#include "engine/formats/FileText.h"
#include "engine/formats/XmlDocument.h"

namespace eng {

namespace {

// The result is a view into the caller's characters, not a copy, so that text must outlive it. "
// 42\n" gives "42"; blank text gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\n\r");
    return s.substr(first, last - first + 1);
}

// Converts one value element; the first fault logs and stops the whole read.
class PlistReader {
public:
    explicit PlistReader(const std::string& source) : source_(source) {}

    // out is assigned only once an element has been converted completely; containers are built in
    // locals until then.
    bool read(const XmlNode& node, Value& out) {
        const std::string& kind = node.name();
        if (kind == "dict") return readDict(node, out);
        if (kind == "array") {
            ValueVector items;
            items.reserve(node.children().size());
            for (const XmlNode& child : node.children()) {
                // The child is read straight into its new slot. If it fails, the half-filled local
                // list is simply discarded.
                items.emplace_back();
                if (!read(child, items.back())) return false;
            }
            out = Value(std::move(items));
            return true;
        }
        if (kind == "string") {
            // Taken without trimming, unlike dates and numbers, since spaces can be part of a
            // string.
            out = Value(node.text());
            return true;
        }
        if (kind == "integer") return readInteger(node, out);
        if (kind == "real") return readReal(node, out);
        if (kind == "true" || kind == "false") {
            out = Value(kind == "true");
            return true;
        }
        if (kind == "date") {
            out = Value(std::string(trimmed(node.text())));
            return true;
        }
        if (kind == "data") {
            // A std::string can hold arbitrary bytes, zeros included, so decoded binary data fits.
            std::string bytes;
            if (!decodeBase64(node.text(), bytes)) return fail(node, "bad base64 in <data>");
            out = Value(std::move(bytes));
            return true;
        }
        return fail(node, ("unknown element <" + kind + ">").c_str());
    }

private:
    // The constant false lets callers log and give up in one return statement.
    bool fail(const XmlNode& node, const char* message) {
        logError("plist error in %s line %d: %s", source_.c_str(), node.line(), message);
        return false;
    }

    bool readDict(const XmlNode& node, Value& out) {
        ValueMap map;
        const auto& children = node.children();
        // Children come in pairs, hence the step of 2. With key, value, key the last pass has i =
        // 2, finds no child 3 and fails.
        for (size_t i = 0; i < children.size(); i += 2) {
            if (children[i].name() != "key") return fail(children[i], "expected <key> in <dict>");
            if (i + 1 >= children.size()) return fail(children[i], "a <key> without a value");
            Value value;
            if (!read(children[i + 1], value)) return false;
            map[children[i].text()] = std::move(value);  // a repeated key: the last one wins
        }
        out = Value(std::move(map));
        return true;
    }

    bool readInteger(const XmlNode& node, Value& out) {
        const std::string_view text = trimmed(node.text());
        std::string_view digits = text;
        // std::from_chars accepts a minus sign but no plus, so "+5" would fail without this.
        if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
        long long v = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // Too large even for long long, such as 99999999999999999999: kept as text, like the
        // numbers beyond 32 bits below.
        if (ec == std::errc::result_out_of_range) {
            out = Value(std::string(text));
            return true;
        }
        // The parse must reach the end of the text, otherwise "12abc" would pass as 12.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
            return fail(node, "bad <integer>");
        // Value has no 64-bit integer; keeping the exact digits loses nothing, a double would.
        if (v < INT32_MIN || v > INT32_MAX) out = Value(std::string(text));
        else out = Value(static_cast<int>(v));
        return true;
    }

    // std::from_chars ignores the locale, so the decimal mark is a point everywhere. "1.5e3" gives
    // 1500, while "1e999" is out of range and fails.
    bool readReal(const XmlNode& node, Value& out) {
        std::string_view text = trimmed(node.text());
        if (!text.empty() && text[0] == '+') text.remove_prefix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return fail(node, "bad <real>");
        out = Value(v);
        return true;
    }

    // A reference, not a copy: the name must outlive the reader.
    const std::string& source_;
};

}  // namespace

Value Plist::readString(std::string_view text, const std::string& sourceName) {
    if (text.substr(0, 6) == "bplist") {
        logError("%s is a binary property list; only the XML form is read", sourceName.c_str());
        return {};
    }
    const XmlDocument doc = XmlDocument::parse(text, sourceName);
    if (doc.empty()) return {};
    // The wrapper is optional: without it the root itself is the value. The pointer leads into
    // doc, which must stay alive until the read is done.
    const XmlNode* valueNode = &doc.root();
    if (valueNode->name() == "plist") {
        if (valueNode->children().size() != 1) {
            logError("plist error in %s: <plist> must hold exactly one value", sourceName.c_str());
            return {};
        }
        valueNode = &valueNode->children().front();
    }
    Value out;
    PlistReader reader(sourceName);
    if (!reader.read(*valueNode, out)) return {};
    return out;
}

Value Plist::readFile(const std::string& path) {
    std::string text;
    std::string fullPath;
    if (!readFileText(path, text, fullPath)) return {};
    // Passing fullPath makes the messages name the file by that path, not by the one the caller
    // gave.
    return readString(text, fullPath);
}

ValueMap Plist::readDictionaryFile(const std::string& path) {
    Value v = readFile(path);
    if (v.getType() != Value::Type::MAP) {
        // A null value is passed over without a message here; a root of another kind, such as an
        // array, is logged.
        if (!v.isNull()) logError("%s does not hold a dictionary", path.c_str());
        return {};
    }
    return std::move(v.asValueMap());
}

}  // namespace eng
