#pragma once
// Compression into zlib streams (RFC 1950).
#include <string>
#include <string_view>

#include "engine/formats/ZlibError.h"

namespace eng {

// The zlib stream of the bytes at `level` (0 to 9, or -1 for zlib's default) into out. False with
// Start for a level zlib refuses, or BadData with zlib's code when the stream fails.
bool deflateZlib(std::string_view bytes, int level, std::string& out, ZlibError& error);

}  // namespace eng
