#pragma once
// Reading a whole file for the loaders, with a size bound so a huge file is refused, not slurped.
#include <cstddef>
#include <string>

namespace eng {

// Files the loaders read are small; anything beyond this is refused.
constexpr size_t kMaxFormatFileBytes = size_t{64} << 20;

// Reads the file into out; false (and a log line naming the path) when missing, unreadable or too big.
bool readFileText(const std::string& path, std::string& out, size_t maxBytes = kMaxFormatFileBytes);

// The folder part of a path with its trailing '/', or "" for a bare file name.
std::string directoryOf(const std::string& path);

// base + relative unless relative is absolute; "" + x is x.
std::string joinPath(const std::string& base, const std::string& relative);

}  // namespace eng
