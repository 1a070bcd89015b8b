/*
 * Turns a settings map into checksummed text and back. Encoding writes a header, one line per
 * entry and a trailer with the entry count and the CRC of everything before it; keys and values
 * are escaped, so raw spaces and newlines serve only as separators. Decoding checks the outer
 * shape first (header, final newline, trailer, checksum, version) and only then parses the entries
 * into a local map, which replaces the caller's map once all of them pass. On failure the caller
 * gets an empty map and a reason.
 */
#include "engine/platform/SettingsFileFormat.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

constexpr const char* kMagic = "HMSETTINGS";
constexpr const char* kHex = "0123456789abcdef";

// Accepts both letter cases although escaping writes lower case; -1 marks a character that is not
// a hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Checksums only the first length bytes, so decode can stop at the trailer without copying the
// file.
std::uint32_t crcOf(const std::string& text, size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    // zlib takes uInt lengths; feed in chunks so a huge input cannot wrap.
    while (length > 0) {
        const uInt chunk = length > (1u << 30) ? (1u << 30) : static_cast<uInt>(length);
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

// Eight digits and the terminating zero fill the buffer. Padding keeps the width fixed: 0x1a gives
// "0000001a".
std::string hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Strict decimal: optional '-', digits only, within int32.
bool isInt32Text(const std::string& text) {
    // Eleven characters fit the longest int32, "-2147483648", and keep strtoll far from overflow.
    // "2147483648" passes the digit test but fails the range test.
    if (text.empty() || text.size() > 11) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool validValue(SettingsEntry::Kind kind, const std::string& text) {
    switch (kind) {
        case SettingsEntry::Kind::Bool: return text == "0" || text == "1";
        case SettingsEntry::Kind::Int: return isInt32Text(text);
        case SettingsEntry::Kind::String: return true;
    }
    return false;
}

}  // namespace

namespace {

// Bytes from 0x80 up count as plain, so UTF-8 text passes through unchanged.
bool needsEscapeSlow(unsigned char c) { return c <= 0x20 || c == 0x7f || c == '\\'; }

struct EscapeTable {
    bool escape[256];
    EscapeTable() {
        for (int c = 0; c < 256; ++c) escape[c] = needsEscapeSlow(static_cast<unsigned char>(c));
    }
};
const EscapeTable kEscapeTable;

bool needsEscape(unsigned char c) { return kEscapeTable.escape[c]; }

// Appends text escaped; copies runs of plain bytes at once (flushes are frequent, keep them cheap).
void appendEscaped(std::string& out, const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && !needsEscape(static_cast<unsigned char>(*p))) ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (p == end) break;
        // A space is 0x20: the shift gives 2, the mask gives 0, and the output is the four
        // characters \x20.
        const auto c = static_cast<unsigned char>(*p++);
        const char escaped[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        out.append(escaped, 4);
    }
}

}  // namespace

std::string SettingsFileFormat::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

// Strict inverse of escape: a raw byte that escape would have encoded is refused, as is a broken
// sequence. On false, out may hold the part decoded so far.
bool SettingsFileFormat::unescape(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '\\') {
            if (c <= 0x20 || c == 0x7f) return false;
            out += static_cast<char>(c);
            continue;
        }
        // Three characters must follow the backslash: with i = 0, a size of 4 passes and a size of
        // 3 fails.
        if (i + 3 >= text.size()) return false;
        if (text[i + 1] != 'x') return false;
        const int hi = hexValue(text[i + 2]);
        const int lo = hexValue(text[i + 3]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    return true;
}

std::string SettingsFileFormat::encode(const SettingsMap& values) {
    size_t estimate = 32;
    for (const auto& [key, entry] : values) estimate += key.size() + entry.text.size() + 8;
    std::string out;
    out.reserve(estimate + estimate / 8);
    out += kMagic;
    out += ' ';
    out += std::to_string(kVersion);
    out += '\n';
    // The map iterates in key order, so equal maps encode to identical bytes.
    for (const auto& [key, entry] : values) {
        out += static_cast<char>(entry.kind);
        out += ' ';
        appendEscaped(out, key);
        out += ' ';
        appendEscaped(out, entry.text);
        out += '\n';
    }
    // Taken before the trailer is appended, so it covers the same bytes decode checks: the header
    // and the entry lines with their newlines.
    const std::uint32_t crc = crcOf(out, out.size());
    out += "END ";
    out += std::to_string(values.size());
    out += ' ';
    out += hex8(crc);
    out += '\n';
    return out;
}

bool SettingsFileFormat::decode(const std::string& file, SettingsMap& out, std::string& reason) {
    out.clear();
    const std::string header = std::string(kMagic) + " ";
    // A match also proves that the file has at least 11 characters, which keeps size() - 2 below
    // from wrapping.
    if (file.compare(0, header.size(), header) != 0) {
        reason = "no header";
        return false;
    }
    if (file.empty() || file.back() != '\n') {
        reason = "truncated";
        return false;
    }
    // The trailer is the last line; everything before it is covered by the checksum.
    const size_t lastLineStart = file.rfind('\n', file.size() - 2);
    if (lastLineStart == std::string::npos) {
        reason = "truncated";
        return false;
    }
    const size_t trailerAt = lastLineStart + 1;
    const std::string trailer = file.substr(trailerAt, file.size() - 1 - trailerAt);
    unsigned long long count = 0;
    char crcText[9] = {0};
    char extra = 0;
    // sscanf must fill two fields but not the third, which would mean trailing text. It also
    // tolerates loose spacing and leading zeros, so the trailer is rebuilt from the parsed values
    // and compared: a count of "007" comes back as "7" and is refused.
    if (trailer.compare(0, 4, "END ") != 0 ||
        std::sscanf(trailer.c_str(), "END %llu %8[0-9a-f]%c", &count, crcText, &extra) != 2 ||
        trailer != "END " + std::to_string(count) + " " + crcText || std::string(crcText).size() != 8) {
        reason = "truncated (no trailer)";
        return false;
    }
    if (hex8(crcOf(file, trailerAt)) != crcText) {
        reason = "checksum mismatch";
        return false;
    }

    const size_t headerEnd = file.find('\n');
    const std::string versionText = file.substr(header.size(), headerEnd - header.size());
    // Compared as text, so "01" is refused too. As the checksum was tested first, a damaged
    // version digit is reported as a checksum mismatch.
    if (versionText != std::to_string(kVersion)) {
        reason = "unknown version " + versionText.substr(0, 16);
        return false;
    }

    SettingsMap parsed;  // handed out only when the whole file is sound
    size_t pos = headerEnd + 1;
    while (pos < trailerAt) {
        // Always found, since the byte just before the trailer is a newline.
        const size_t end = file.find('\n', pos);
        const std::string line = file.substr(pos, end - pos);
        pos = end + 1;
        const size_t firstSpace = line.find(' ');
        const size_t secondSpace = firstSpace == std::string::npos ? firstSpace : line.find(' ', firstSpace + 1);
        // Exactly two spaces are allowed, the first at index 1. In "i coins 42" they sit at 1 and
        // 7, so the key is the 5 characters from index 2 and the value starts at 8. An empty value
        // still needs its separating space.
        if (firstSpace != 1 || secondSpace == std::string::npos ||
            line.find(' ', secondSpace + 1) != std::string::npos) {
            reason = "malformed line";
            return false;
        }
        const char kindChar = line[0];
        if (kindChar != 'b' && kindChar != 'i' && kindChar != 's') {
            reason = "unknown kind";
            return false;
        }
        SettingsEntry entry;
        entry.kind = static_cast<SettingsEntry::Kind>(kindChar);
        std::string key;
        if (!unescape(line.substr(2, secondSpace - 2), key) ||
            !unescape(line.substr(secondSpace + 1), entry.text) || !validValue(entry.kind, entry.text)) {
            reason = "malformed value";
            return false;
        }
        // emplace does not overwrite. Keys are compared after unescaping, so "a" and "\x61" count
        // as duplicates.
        if (!parsed.emplace(std::move(key), std::move(entry)).second) {
            reason = "duplicate key";
            return false;
        }
    }
    if (parsed.size() != count) {
        reason = "entry count mismatch";
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace eng
