/*
 * Stores an int as compressed decimal text and reads it back, ignoring whatever follows the
 * leading digits. Both readers share one parser and treat an expansion failure like missing
 * digits: unpack returns nothing, read logs and returns the default.
 */
#include "src/progress/PackedInt.h"

#include <climits>
#include <cstdint>
#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "src/support/CompressedText.h"

namespace {

// The leading decimal number of the text, as atoi reads it but without its overflow.
std::optional<int> leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // The sign is consumed here, so "-" alone then fails the digit test and gives nothing.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // The cap is one above INT_MAX so that -2147483648 stays exact. "99999999999" is held at
    // 2147483648 and returned as 2147483647.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;  // saturate; keep reading digits
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

}  // namespace

std::string PackedInt::pack(int v) { return CompressedText::compress(std::to_string(v)); }

std::optional<int> PackedInt::unpack(const std::string& stored) {
    try {
        return leadingNumber(CompressedText::deCompress(stored));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int PackedInt::read(const std::string& key, int def) {
    const std::string fallback = std::to_string(def);
    const std::string stored = eng::UserDefault::getInstance().getStringForKey(key, fallback);
    // A missing key comes back as the plain text of the default, which was never compressed and
    // must not be expanded.
    if (stored == fallback) return def;
    try {
        if (const std::optional<int> v = leadingNumber(CompressedText::deCompress(stored))) return *v;
        eng::logWarning("saved number %s holds no number; reading %d", key.c_str(), def);
    } catch (const std::exception& e) {
        eng::logWarning("saved number %s does not expand (%s); reading %d", key.c_str(), e.what(), def);
    }
    return def;
}

void PackedInt::write(const std::string& key, int v) { eng::UserDefault::getInstance().setStringForKey(key, pack(v)); }
