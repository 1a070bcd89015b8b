#pragma once
// Standard base64 (RFC 4648: "A-Z a-z 0-9 + /", "=" padding), the one codec of the engine and game.
#include <string>
#include <string_view>

namespace eng {

// How decoding treats what is not a base64 character.
enum class Base64Mode {
    // Plist <data> and TMX layers: whitespace anywhere is skipped; any other stray character,
    // data after the padding or bad padding refuses the whole text.
    Strict,
    // The compressed text form of saved values: decoding stops at the first "=" or the first
    // character outside the alphabet; a final group of 2 or 3 characters gives 1 or 2 bytes, a
    // lone final character gives nothing. Never refuses.
    Lenient,
};

// Padded base64 text of the bytes; no length limit.
std::string encodeBase64(std::string_view bytes);
// Decodes text into out (which is replaced). False only in Strict mode, when the text is refused.
bool decodeBase64(std::string_view text, std::string& out, Base64Mode mode = Base64Mode::Strict);

}  // namespace eng
