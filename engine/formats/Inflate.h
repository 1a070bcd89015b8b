#pragma once
// Decompression with a hard output bound, so hostile data cannot make us allocate more than asked.
// Every inflation of the engine and the game goes through here.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/formats/ZlibError.h"

namespace eng {

// ZlibOrGzip tells the two apart by their headers.
enum class Compression { None, Zlib, Gzip, ZlibOrGzip, Zstd };

// Inflates a zlib, gzip or either stream (None and Zstd are refused as BadData) into out, which
// never grows past maxBytes: a stream that would give more is refused (TooLarge) as soon as it
// does. Bytes after the end of the stream are ignored. True when the stream ended within the bound.
bool inflateBounded(std::string_view in, Compression kind, size_t maxBytes, std::string& out, ZlibError& error);

// Decompresses in into out, which must come to exactly expectedSize bytes. Output past that size is
// never produced: the stream is refused as soon as it would exceed it. False with a reason in
// error on bad data, a wrong size, or zstd when the build has no libzstd.
bool inflateExactly(std::string_view in, Compression kind, size_t expectedSize, std::string& out,
                    std::string& error);

}  // namespace eng
