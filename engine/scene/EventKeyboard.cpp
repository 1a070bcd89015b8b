/*
 * Maps key codes to lowercase names and back by scanning one constant table, so both directions
 * agree on the spelling. Neither lookup fails: an unmatched input comes out as "none" or KEY_NONE.
 */
#include "engine/scene/EventKeyboard.h"

#include <cstring>

namespace eng {

namespace {

using K = EventKeyboard::KeyCode;

// The one table of key names.
struct KeyName {
    K key;
    const char* name;
};
constexpr KeyName kNames[] = {
    {K::KEY_NONE, "none"}, {K::KEY_BACK, "back"}, {K::KEY_MENU, "menu"}, {K::KEY_ENTER, "enter"},
    {K::KEY_SPACE, "space"}, {K::KEY_TAB, "tab"}, {K::KEY_LEFT_ARROW, "left"}, {K::KEY_RIGHT_ARROW, "right"},
    {K::KEY_UP_ARROW, "up"}, {K::KEY_DOWN_ARROW, "down"},
    {K::KEY_F1, "f1"}, {K::KEY_F2, "f2"}, {K::KEY_F3, "f3"}, {K::KEY_F4, "f4"}, {K::KEY_F5, "f5"},
    {K::KEY_F6, "f6"}, {K::KEY_F7, "f7"}, {K::KEY_F8, "f8"}, {K::KEY_F9, "f9"}, {K::KEY_F10, "f10"},
    {K::KEY_F11, "f11"}, {K::KEY_F12, "f12"},
    {K::KEY_0, "0"}, {K::KEY_1, "1"}, {K::KEY_2, "2"}, {K::KEY_3, "3"}, {K::KEY_4, "4"},
    {K::KEY_5, "5"}, {K::KEY_6, "6"}, {K::KEY_7, "7"}, {K::KEY_8, "8"}, {K::KEY_9, "9"},
    {K::KEY_A, "a"}, {K::KEY_B, "b"}, {K::KEY_C, "c"}, {K::KEY_D, "d"}, {K::KEY_E, "e"}, {K::KEY_F, "f"},
    {K::KEY_G, "g"}, {K::KEY_H, "h"}, {K::KEY_I, "i"}, {K::KEY_J, "j"}, {K::KEY_K, "k"}, {K::KEY_L, "l"},
    {K::KEY_M, "m"}, {K::KEY_N, "n"}, {K::KEY_O, "o"}, {K::KEY_P, "p"}, {K::KEY_Q, "q"}, {K::KEY_R, "r"},
    {K::KEY_S, "s"}, {K::KEY_T, "t"}, {K::KEY_U, "u"}, {K::KEY_V, "v"}, {K::KEY_W, "w"}, {K::KEY_X, "x"},
    {K::KEY_Y, "y"}, {K::KEY_Z, "z"},
};
// Stops the build when the number of rows differs from KEY_COUNT, as when a key is added without a
// name. It checks the count alone, so a repeated key would still pass.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(K::KEY_COUNT), "a key has no name");

}  // namespace

const char* EventKeyboard::keyName(KeyCode keyCode) {
    for (const KeyName& entry : kNames)
        if (entry.key == keyCode) return entry.name;
    return "none";
}

// Matches the whole name, case included: "left" gives KEY_LEFT_ARROW, but "Left" gives KEY_NONE. A
// null name is turned away first because strcmp must not receive one.
EventKeyboard::KeyCode EventKeyboard::keyFromName(const char* name) {
    if (!name) return KeyCode::KEY_NONE;
    for (const KeyName& entry : kNames)
        if (std::strcmp(entry.name, name) == 0) return entry.key;
    return KeyCode::KEY_NONE;
}

}  // namespace eng
