#pragma once
// Standard base64 (RFC 4648) decoding for plist <data> and TMX layer data.
#include <string>
#include <string_view>

namespace eng {

// Decodes text, ignoring whitespace anywhere in it; false on any other stray character or bad padding.
bool decodeBase64(std::string_view text, std::string& out);

}  // namespace eng
