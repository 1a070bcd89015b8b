/*
 * Decodes the cells of a tile layer or chunk into one flat list of raw gids. The encoding selects
 * one of three decoders, for child elements, comma-separated text or base64 bytes, and compression
 * is accepted with the last alone. The decoders fill the shared raw vector and explain a failure
 * through error. The entry function then compares the number of cells with the expected one and
 * leaves raw empty on failure.
 */
#include "engine/formats/TmxCellData.h"

#include <charconv>

#include "engine/formats/Base64.h"
#include "engine/formats/Inflate.h"
#include "engine/formats/XmlNode.h"

namespace eng {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool decodeXmlTiles(const XmlNode& holder, size_t cellCount, std::vector<uint32_t>& raw, std::string& error) {
    for (const XmlNode& tile : holder.children()) {
        if (tile.name() != "tile") continue;
        // Tested before the push, so surplus data stops at the limit instead of growing raw: with
        // cellCount 4 the fifth tile fails.
        if (raw.size() == cellCount) {
            error = "layer data holds more cells than width x height";
            return false;
        }
        // A <tile> without gid is an empty cell.
        const long long gid = tile.int64Attribute("gid", 0);
        // Gids use the whole unsigned 32-bit range: 2147483649 is valid here but would not fit an
        // int, hence the 64-bit read.
        if (gid < 0 || gid > UINT32_MAX) {
            error = "bad gid in <tile>";
            return false;
        }
        raw.push_back(static_cast<uint32_t>(gid));
    }
    return true;
}

// Takes one number and its separator per pass; line breaks count as spaces, so "1,2,\n3" gives
// three cells. Too few numbers are noticed by the caller, not here.
bool decodeCsv(const std::string& text, size_t cellCount, std::vector<uint32_t>& raw, std::string& error) {
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpaces = [&] { while (p < end && isSpace(*p)) ++p; };
    skipSpaces();
    while (p < end) {
        uint32_t gid = 0;
        // For an unsigned target std::from_chars takes neither a sign nor leading spaces, so "-1"
        // and the empty field in "1,,2" end as bad numbers.
        const auto [ptr, ec] = std::from_chars(p, end, gid);
        if (ec != std::errc()) {
            error = ec == std::errc::result_out_of_range ? "gid beyond 32 bits in CSV data" : "bad number in CSV data";
            return false;
        }
        if (raw.size() == cellCount) {
            error = "layer data holds more cells than width x height";
            return false;
        }
        raw.push_back(gid);
        p = ptr;
        skipSpaces();
        if (p < end) {
            if (*p != ',') {
                error = "bad separator in CSV data";
                return false;
            }
            ++p;
            skipSpaces();  // a trailing comma at the very end is tolerated
        }
    }
    return true;
}

bool decodeBase64Cells(const std::string& text, const std::string& compression, size_t cellCount,
                       std::vector<uint32_t>& raw, std::string& error) {
    Compression kind;
    if (compression.empty()) kind = Compression::None;
    else if (compression == "zlib") kind = Compression::Zlib;
    else if (compression == "gzip") kind = Compression::Gzip;
    else if (compression == "zstd") kind = Compression::Zstd;
    else {
        error = "unknown compression \"" + compression + "\"";
        return false;
    }
    std::string packed;
    if (!decodeBase64(text, packed)) {
        error = "bad base64 layer data";
        return false;
    }
    std::string bytes;
    // Four bytes per cell are asked for, 400 for 100 cells; the loop below relies on that length.
    if (!inflateExactly(packed, kind, cellCount * 4, bytes, error)) return false;
    raw.resize(cellCount);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Built byte by byte, so the result does not depend on the host's byte order: 01 00 00 80
    // gives 0x80000001.
    for (size_t i = 0; i < cellCount; ++i, b += 4)
        raw[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

}  // namespace

bool decodeTmxCells(const XmlNode& holder, const std::string& encoding, const std::string& compression,
                    size_t cellCount, std::vector<uint32_t>& raw, std::string& error) {
    // Two of the decoders append, and a caller may pass the same vector for one chunk after
    // another, so it has to start empty.
    raw.clear();
    bool ok;
    if (encoding.empty()) {
        if (!compression.empty()) {
            error = "compressed data needs base64 encoding";
            return false;
        }
        raw.reserve(cellCount);
        ok = decodeXmlTiles(holder, cellCount, raw, error);
    } else if (encoding == "csv") {
        raw.reserve(cellCount);
        ok = decodeCsv(holder.text(), cellCount, raw, error);
    } else if (encoding == "base64") {
        ok = decodeBase64Cells(holder.text(), compression, cellCount, raw, error);
    } else {
        error = "unknown encoding \"" + encoding + "\"";
        return false;
    }
    // Catches too few cells; the decoders themselves refuse too many.
    if (ok && raw.size() != cellCount) {
        error = "layer data holds " + std::to_string(raw.size()) + " cells, not width x height = " +
                std::to_string(cellCount);
        ok = false;
    }
    if (!ok) raw.clear();
    return ok;
}

}  // namespace eng
