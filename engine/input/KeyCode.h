#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

/// A key of a desktop keyboard, named after the key at that position on a US layout (WASD stays
/// where it is on any layout), or a mouse button (Mouse0 left, Mouse1 right, Mouse2 middle, Mouse3
/// and Mouse4 the side buttons), so that bindings can mix the two.
enum class KeyCode : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    CapsLock,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Quote,
    BackQuote,
    Comma,
    Period,
    Slash,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    Pause,
    PrintScreen,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Count
};

/// The number of mouse buttons a KeyCode can name.
inline constexpr int kMouseButtonCount = 5;

/// The KeyCode of mouse button `button` (0 left, 1 right, 2 middle, 3-4 side); None out of range.
constexpr KeyCode MouseButtonKey(int button) {
    return button >= 0 && button < kMouseButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
               : KeyCode::None;
}

/// The key's name in input configuration files: lower case, as "a", "7", "f5", "up", "space",
/// "left shift", "[keypad 4]", "mouse 0". None reads "none".
std::string_view KeyName(KeyCode key);
/// The key of a configuration name (case-insensitive); nullopt for a name no key has.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace eng
