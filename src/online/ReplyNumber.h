#pragma once
// Numbers in the game server's replies: a JSON integer, or a decimal text that fits an int.
#include <rapidjson/document.h>

namespace ReplyNumber {

// Reads `value` into `out`; false (out untouched) for anything else.
bool read(const rapidjson::Value& value, int& out);

}  // namespace ReplyNumber
