/*
 * Both checks compare bytes with ASCII ranges written out by hand, so the result does not depend
 * on the locale, and stop at the first byte that does not fit.
 */
#include "src/online/SafeName.h"

namespace {
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool SafeName::isFileKey(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    for (char c : text) {
        if (!isLetter(c) && !isDigit(c) && c != '_' && c != '-') return false;
    }
    return true;
}

bool SafeName::isPackageName(const std::string& text) {
    if (text.empty() || text.size() > 255) return false;
    int segments = 0;
    bool segmentStart = true;
    for (char c : text) {
        if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
            ++segments;
        } else if (c == '.') {
            segmentStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    // A trailing dot leaves segmentStart set, so "com.game." fails here despite its two segments;
    // "game" fails with one, and "com..game" has already failed at its second dot.
    return !segmentStart && segments >= 2;
}
