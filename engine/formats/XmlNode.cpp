/*
 * Looks up children and attributes of a parsed element by linear search and converts attribute
 * text to numbers and flags. The typed getters go through findAttribute and give the caller's
 * fallback, without logging, when the text does not convert as a whole.
 */
#include "engine/formats/XmlNode.h"

#include <charconv>
#include <cstdint>


namespace eng {

const XmlNode* XmlNode::child(std::string_view name) const {
    for (const XmlNode& c : children_)
        if (c.name_ == name) return &c;
    return nullptr;
}

// Looks at direct children only. The pointers lead into children_, so they last no longer than
// this node.
std::vector<const XmlNode*> XmlNode::childrenNamed(std::string_view name) const {
    std::vector<const XmlNode*> out;
    for (const XmlNode& c : children_)
        if (c.name_ == name) out.push_back(&c);
    return out;
}

const std::string* XmlNode::findAttribute(std::string_view name) const {
    for (const XmlAttribute& a : attributes_)
        if (a.name == name) return &a.value;
    return nullptr;
}

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    const std::string* v = findAttribute(name);
    // An attribute that is present but empty returns "", not the fallback.
    return v ? *v : std::string(fallback);
}

int XmlNode::intAttribute(std::string_view name, int fallback) const {
    const long long v = int64Attribute(name, fallback);
    // Parsing in 64 bits first lets "3000000000" be recognised as out of range and give the
    // fallback instead of wrapping.
    return v < INT32_MIN || v > INT32_MAX ? fallback : static_cast<int>(v);
}

long long XmlNode::int64Attribute(std::string_view name, long long fallback) const {
    const std::string* v = findAttribute(name);
    if (!v || v->empty()) return fallback;
    long long out = 0;
    const char* first = v->data();
    // from_chars accepts a minus sign but no leading plus, so the plus is stepped over.
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, v->data() + v->size(), out);
    // The whole value must be used up: "12px" stops at 'p' and gives the fallback, as does a
    // number too large for 64 bits.
    return ec == std::errc() && ptr == v->data() + v->size() ? out : fallback;
}

double XmlNode::doubleAttribute(std::string_view name, double fallback) const {
    const std::string* v = findAttribute(name);
    if (!v || v->empty()) return fallback;
    double out = 0.0;
    const char* first = v->data();
    if (*first == '+') ++first;
    // from_chars ignores the locale, so the decimal separator is '.' everywhere; "1.5e2" gives
    // 150.
    const auto [ptr, ec] = std::from_chars(first, v->data() + v->size(), out);
    return ec == std::errc() && ptr == v->data() + v->size() ? out : fallback;
}

bool XmlNode::boolAttribute(std::string_view name, bool fallback) const {
    const std::string* v = findAttribute(name);
    if (!v) return fallback;
    if (*v == "1" || *v == "true") return true;
    if (*v == "0" || *v == "false") return false;
    return fallback;
}

}  // namespace eng
