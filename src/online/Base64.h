#pragma once
// Standard base64 ("A-Z a-z 0-9 + /", "=" padding) for the compressed text form.
#include <string>
#include <string_view>

// Encodes and decodes bytes held in std::string; no length limit either way.
class Base64 {
public:
    // Padded base64 text of the bytes.
    static std::string encode(std::string_view bytes);
    // Decodes up to the first "=" or the first character outside the alphabet; a final group of
    // 2 or 3 characters gives 1 or 2 bytes, a lone final character gives nothing.
    static std::string decode(std::string_view text);
};
