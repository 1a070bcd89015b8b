#pragma once
// Decompression with a hard output bound, so hostile data cannot make us allocate more than asked.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

enum class Compression { None, Zlib, Gzip, Zstd };

// Decompresses in into out, which must come to exactly expectedSize bytes. Output past that size is
// never produced: the stream is refused as soon as it would exceed it. False with a reason in
// error on bad data, a wrong size, or zstd when the build has no libzstd.
bool inflateExactly(std::string_view in, Compression kind, size_t expectedSize, std::string& out,
                    std::string& error);

}  // namespace eng
