/*
 * Converts between bytes and base64 text. Encoding packs three bytes into a 24-bit number and cuts
 * it into four 6-bit indexes into kAlphabet; decoding reverses this through kTable, built at
 * compile time from the same alphabet so the two cannot disagree. One decoder serves both modes,
 * which differ in how they treat characters outside the alphabet and the ending.
 */
#include "engine/formats/Base64.h"

#include <array>
#include <cstdint>

namespace eng {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}

constexpr auto kTable = makeTable();

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts matter where char is signed: a byte above 127 would otherwise spread
        // its sign bits over the others. Man gives 0x4D616E, indexes 19, 22, 5 and 46, and so
        // TWFu.
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

bool decodeBase64(std::string_view text, std::string& out, Base64Mode mode) {
    const bool strict = mode == Base64Mode::Strict;
    // Cleared before reading, so text must not be a view into out. After a false return, out may
    // hold the groups decoded so far.
    out.clear();
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (const char c : text) {
        const int v = kTable[static_cast<unsigned char>(c)];
        if (v == kNotInAlphabet) {
            if (!strict) break;  // "=" is outside the alphabet too
            if (isSpace(c)) continue;
            if (c != '=') return false;
            ++padding;
            continue;
        }
        if (padding > 0) return false;  // data after the padding (strict only: lenient stopped there)
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>(bits >> 8);
            out += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    if (strict) {
        // A final group of 2 or 3 characters carries 1 or 2 bytes; padding, when present, must complete it.
        if (count == 1 || padding > 2) return false;
        // TQ and TQ== both pass, while TQ= is refused.
        if (padding > 0 && count + padding != 4) return false;
    }
    if (count == 2) {
        // Two characters hold 12 bits, of which the low 4 are filler: TQ gives 1232, and 1232 >> 4
        // is 77, the letter M.
        out += static_cast<char>(bits >> 4);
    } else if (count == 3) {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>(bits >> 2);
    }
    return true;
}

}  // namespace eng
