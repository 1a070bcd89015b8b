#pragma once
// A parsed XML document: one root element, or nothing when the input was not well-formed.
#include <string>
#include <string_view>

#include "engine/formats/XmlNode.h"

namespace eng {

class XmlDocument {
public:
    // Elements nested deeper than this are refused, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // Parses text; on malformed input logs "<sourceName> line N: ..." and returns an empty document.
    static XmlDocument parse(std::string_view text, const std::string& sourceName = "<string>");
    // Reads and parses a file; a missing or unreadable file logs and gives an empty document.
    static XmlDocument loadFile(const std::string& path);

    bool empty() const { return root_.name().empty(); }
    // The root element (a nameless node when empty).
    const XmlNode& root() const { return root_; }

private:
    friend class XmlParser;
    XmlNode root_;
};

}  // namespace eng
