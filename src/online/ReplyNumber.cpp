#include "src/online/ReplyNumber.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace ReplyNumber {

bool read(const rapidjson::Value& value, int& out) {
    if (value.IsInt()) {
        out = value.GetInt();
        return true;
    }
    if (!value.IsString() || value.GetStringLength() == 0) return false;
    const char* text = value.GetString();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    // The whole text (an embedded NUL ends it early), in range.
    if (end != text + value.GetStringLength() || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace ReplyNumber
