#pragma once
// Packed integers: the storage form of saved numbers, the "%d" text in the compressed text form.
#include <optional>
#include <string>

class PackedInt {
public:
    // The stored form of v.
    static std::string pack(int v);
    // The number held by a stored form: the leading decimal number of the expanded text (an
    // optional sign, clamped to the int range). Nothing when the text does not expand or holds
    // no leading digits.
    static std::optional<int> unpack(const std::string& stored);

    // Reads a packed number from the settings store. A key never written reads as `def`; so does
    // a stored value that does not unpack, with a log line naming the key.
    static int read(const std::string& key, int def);
    // Stores the packed form of v under the key, without flushing.
    static void write(const std::string& key, int v);
};
