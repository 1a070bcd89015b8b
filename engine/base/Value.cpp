/*
 * Converts, compares and opens the variant held by Value, choosing by the stored type. asDouble is
 * the common route for numbers: asInt, asBool and asString go through it for types they do not
 * read directly. Const container access leaves the value alone, while the non-const overloads can
 * replace it. Conversions do not report failure; they give a zero, false or empty result.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

const Value Value::Null;

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

std::string formatDouble(double v) {
    // Whole numbers below 1e15 print in full without a point, so 3.0 gives "3" and 1000000000.0
    // avoids the exponent that %.9g would give it. The limit also keeps the text within buf.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

bool Value::isNumber() const {
    switch (getType()) {
        case Type::BYTE: case Type::INTEGER: case Type::UNSIGNED: case Type::FLOAT: case Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::BYTE: return std::get<uint8_t>(data_);
        case Type::INTEGER: return std::get<int>(data_);
        case Type::UNSIGNED: return std::get<unsigned>(data_);
        case Type::FLOAT: return std::get<float>(data_);
        case Type::DOUBLE: return std::get<double>(data_);
        // Reads the leading number and ignores the rest: "12px" gives 12, and text with no number
        // gives 0.
        case Type::STRING: return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default: return 0.0;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::INTEGER: return std::get<int>(data_);
        // Parsed as an integer rather than through asDouble, so "1e3" gives 1 here but 1000 from
        // asDouble.
        case Type::STRING: return static_cast<int>(std::strtol(std::get<std::string>(data_).c_str(), nullptr, 10));
        default: {
            const double d = asDouble();
            if (!(d == d)) return 0;  // NaN
            // Casting a double outside the int range is undefined, so the ends are clamped first:
            // unsigned 4000000000 gives 2147483647. In range the cast drops the fraction, turning
            // -2.7 into -2.
            if (d >= 2147483647.0) return 2147483647;
            if (d <= -2147483648.0) return -2147483647 - 1;
            return static_cast<int>(d);
        }
    }
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(data_);
        case Type::STRING: {
            const std::string& s = std::get<std::string>(data_);
            // Only these exact texts are false, so "0.0" and "False" are true.
            return !(s.empty() || s == "0" || s == "false");
        }
        // Null and containers land here and are false, even a container with elements.
        default: return asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::STRING: return std::get<std::string>(data_);
        case Type::BOOLEAN: return std::get<bool>(data_) ? "true" : "false";
        case Type::BYTE: return std::to_string(std::get<uint8_t>(data_));
        case Type::INTEGER: return std::to_string(std::get<int>(data_));
        case Type::UNSIGNED: return std::to_string(std::get<unsigned>(data_));
        case Type::FLOAT: case Type::DOUBLE: return formatDouble(asDouble());
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const {
    if (auto* b = std::get_if<Box<ValueVector>>(&data_)) return *b->ptr;
    return kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    if (auto* b = std::get_if<Box<ValueMap>>(&data_)) return *b->ptr;
    return kEmptyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    if (auto* b = std::get_if<Box<ValueMapIntKey>>(&data_)) return *b->ptr;
    return kEmptyIntKeyMap;
}
// Mutable access turns a value of another type into an empty container of the asked type.
ValueVector& Value::asValueVector() {
    if (!std::holds_alternative<Box<ValueVector>>(data_)) data_ = Box<ValueVector>();
    return *std::get<Box<ValueVector>>(data_).ptr;
}
ValueMap& Value::asValueMap() {
    if (!std::holds_alternative<Box<ValueMap>>(data_)) data_ = Box<ValueMap>();
    return *std::get<Box<ValueMap>>(data_).ptr;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (!std::holds_alternative<Box<ValueMapIntKey>>(data_)) data_ = Box<ValueMapIntKey>();
    return *std::get<Box<ValueMapIntKey>>(data_).ptr;
}

bool Value::operator==(const Value& other) const {
    // Types must match before contents are compared, so Value(1) and Value(1.0) are unequal.
    if (getType() != other.getType()) return false;
    switch (getType()) {
        case Type::NONE: return true;
        case Type::VECTOR: return asValueVector() == other.asValueVector();
        case Type::MAP: return asValueMap() == other.asValueMap();
        case Type::INT_KEY_MAP: return asIntKeyMap() == other.asIntKeyMap();
        case Type::STRING: return std::get<std::string>(data_) == std::get<std::string>(other.data_);
        case Type::BOOLEAN: return std::get<bool>(data_) == std::get<bool>(other.data_);
        // The numeric types left all fit a double exactly, so nothing is lost; a NaN is unequal
        // even to itself.
        default: return asDouble() == other.asDouble();
    }
}

}  // namespace eng
