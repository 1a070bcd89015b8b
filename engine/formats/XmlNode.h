#pragma once
// One element of a parsed XML document: name, attributes, character data and child elements.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct XmlAttribute {
    std::string name;
    std::string value;
};

class XmlNode {
public:
    const std::string& name() const { return name_; }
    // All character data directly inside this element (text and CDATA, entities decoded, CRLF as LF),
    // concatenated in document order; the text of child elements is not included.
    const std::string& text() const { return text_; }
    // Line of the element's start tag, 1-based, for error messages.
    int line() const { return line_; }

    const std::vector<XmlAttribute>& attributes() const { return attributes_; }
    const std::vector<XmlNode>& children() const { return children_; }

    // The first child element of that name, or nullptr.
    const XmlNode* child(std::string_view name) const;
    // Every child element of that name, in document order.
    std::vector<const XmlNode*> childrenNamed(std::string_view name) const;

    bool hasAttribute(std::string_view name) const { return findAttribute(name) != nullptr; }
    // The attribute's value, or nullptr when absent.
    const std::string* findAttribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    // Numeric attributes: the fallback when absent or not a whole number / number.
    int intAttribute(std::string_view name, int fallback = 0) const;
    long long int64Attribute(std::string_view name, long long fallback = 0) const;
    double doubleAttribute(std::string_view name, double fallback = 0.0) const;
    // "1" or "true" is true, "0" or "false" false, anything else the fallback.
    bool boolAttribute(std::string_view name, bool fallback = false) const;

private:
    friend class XmlParser;
    std::string name_;
    std::string text_;
    int line_ = 0;
    std::vector<XmlAttribute> attributes_;
    std::vector<XmlNode> children_;
};

}  // namespace eng
