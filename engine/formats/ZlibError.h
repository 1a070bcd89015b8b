#pragma once
// Why a zlib step (deflate or inflate) stopped short, with zlib's own code and message so callers
// can word the failure as their format requires.
#include <cstddef>
#include <string>

namespace eng {

struct ZlibError {
    enum Kind {
        None,
        Start,     // the stream state could not be made (a bad level, no memory)
        BadData,   // zlib refused the data; a cut stream gives Z_BUF_ERROR with no message
        TooLarge,  // the output would pass its bound; nothing past the bound was produced
    };
    Kind kind = None;
    int zlibCode = 0;
    std::string zlibMessage;  // "" when zlib gave none
};

}  // namespace eng
