#pragma once
// Checks for the names that arrive from outside and become file names or links: social ids,
// image keys and package names. What fails a check is refused, never repaired.
#include <string>

class SafeName {
public:
    // A social id or image key: 1 to 128 of A-Z a-z 0-9 "_" "-" (never "/", "." or "..").
    static bool isFileKey(const std::string& text);
    // A package name: dot-separated segments of letters, digits and "_", each starting with a
    // letter, at least two segments, at most 255 characters.
    static bool isPackageName(const std::string& text);
};
