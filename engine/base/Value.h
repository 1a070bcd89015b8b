#pragma once
// The engine's variant value: the parameter type of property lists, layouts and bridge messages.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;     // ordered: deterministic iteration and output
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(uint8_t v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(unsigned v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(Box<ValueVector>(std::move(v))) {}
    Value(ValueMap v) : data_(Box<ValueMap>(std::move(v))) {}
    Value(ValueMapIntKey v) : data_(Box<ValueMapIntKey>(std::move(v))) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }
    bool isNumber() const;

    // Conversions follow the usual engine rules: numbers convert among themselves, strings parse
    // as numbers ("12" is 12, "true" is true), anything else gives 0 / false / "".
    bool asBool() const;
    uint8_t asByte() const { return static_cast<uint8_t>(asInt()); }
    int asInt() const;
    unsigned asUnsignedInt() const { return static_cast<unsigned>(asDouble()); }
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;

    // Container access; a value of another type reads as an empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // Deep-copying box so that Value can hold containers of itself.
    template <typename T>
    struct Box {
        std::unique_ptr<T> ptr;
        Box() : ptr(std::make_unique<T>()) {}
        explicit Box(T v) : ptr(std::make_unique<T>(std::move(v))) {}
        Box(const Box& o) : ptr(std::make_unique<T>(*o.ptr)) {}
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& o) { ptr = std::make_unique<T>(*o.ptr); return *this; }
        Box& operator=(Box&&) noexcept = default;
    };
    std::variant<std::monostate, bool, uint8_t, int, unsigned, float, double, std::string,
                 Box<ValueVector>, Box<ValueMap>, Box<ValueMapIntKey>> data_;
};

}  // namespace eng
