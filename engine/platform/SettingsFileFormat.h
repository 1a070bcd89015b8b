#pragma once
// The settings store's file: a versioned text format with a checksum, so a torn or edited file is
// detected instead of half-read. Layout (docs/engine-platform.md):
//   HMSETTINGS 1\n
//   <kind> <key> <value>\n      kind b (0 or 1), i (decimal int32) or s (text); key and value escaped
//   END <entry count> <crc32 of every byte before "END", 8 lowercase hex digits>\n
#include <map>
#include <string>

namespace eng {

// One stored value; ints and bools are kept in their text form ("42", "1").
struct SettingsEntry {
    enum class Kind : char { Bool = 'b', Int = 'i', String = 's' };
    Kind kind = Kind::String;
    std::string text;
    bool operator==(const SettingsEntry& other) const = default;
};

using SettingsMap = std::map<std::string, SettingsEntry>;

// Encodes and decodes the whole store file.
class SettingsFileFormat {
public:
    static constexpr int kVersion = 1;

    static std::string encode(const SettingsMap& values);
    // Parses a whole file; false with a short reason when it is not one complete, valid store.
    static bool decode(const std::string& file, SettingsMap& out, std::string& reason);

    // Escapes every byte that would break the line layout: space and below, DEL, and backslash.
    static std::string escape(const std::string& text);
    static bool unescape(const std::string& text, std::string& out);
};

}  // namespace eng
