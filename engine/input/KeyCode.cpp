#include "engine/input/KeyCode.h"

#include <array>

#include "engine/input/detail/ControlNames.h"

namespace eng {
namespace {

// In the order of the enum, which the static_assert below holds to.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "none",       "a",
    "b",          "c",
    "d",          "e",
    "f",          "g",
    "h",          "i",
    "j",          "k",
    "l",          "m",
    "n",          "o",
    "p",          "q",
    "r",          "s",
    "t",          "u",
    "v",          "w",
    "x",          "y",
    "z",          "0",
    "1",          "2",
    "3",          "4",
    "5",          "6",
    "7",          "8",
    "9",          "f1",
    "f2",         "f3",
    "f4",         "f5",
    "f6",         "f7",
    "f8",         "f9",
    "f10",        "f11",
    "f12",        "up",
    "down",       "left",
    "right",      "space",
    "return",     "escape",
    "tab",        "backspace",
    "delete",     "insert",
    "home",       "end",
    "page up",    "page down",
    "left shift", "right shift",
    "left ctrl",  "right ctrl",
    "left alt",   "right alt",
    "caps lock",  "-",
    "=",          "[",
    "]",          "\\",
    ";",          "'",
    "`",          ",",
    ".",          "/",
    "keypad 0",   "keypad 1",
    "keypad 2",   "keypad 3",
    "keypad 4",   "keypad 5",
    "keypad 6",   "keypad 7",
    "keypad 8",   "keypad 9",
    "keypad .",   "keypad /",
    "keypad *",   "keypad -",
    "keypad +",   "keypad enter",
    "pause",      "print screen",
    "mouse 0",    "mouse 1",
    "mouse 2",    "mouse 3",
    "mouse 4",
};
static_assert(kNames.back() == "mouse 4", "every KeyCode has its name, in order");

}  // namespace

std::string_view KeyName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (detail::IndexOfName(std::array<std::string_view, 1>{"enter"}, name))
        return KeyCode::Return;
    const auto index = detail::IndexOfName(kNames, name);
    if (!index)
        return std::nullopt;
    return static_cast<KeyCode>(*index);
}

}  // namespace eng
