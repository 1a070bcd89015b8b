#pragma once
// Reading a whole file for the loaders through the engine's file lookup, with a size bound so a
// huge file is refused, not slurped.
#include <cstddef>
#include <string>

namespace eng {

// Files the loaders read are small; anything beyond this is refused.
constexpr size_t kMaxFormatFileBytes = size_t{64} << 20;

// Reads a packaged name (found through the search paths) or an absolute path into out, and sets
// resolvedPath to the full path read. False, with a log line naming the file, when it is missing,
// unreadable or larger than maxBytes.
bool readFileText(const std::string& name, std::string& out, std::string& resolvedPath,
                  size_t maxBytes = kMaxFormatFileBytes);

// The folder part of a path with its trailing '/', or "" for a bare file name.
std::string directoryOf(const std::string& path);

// base + relative unless relative is absolute; "" + x is x.
std::string joinPath(const std::string& base, const std::string& relative);

}  // namespace eng
