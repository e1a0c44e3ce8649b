/*
 * Translates SDL events into the engine's input events and posts them to the world's InputSystem.
 * DeliverSdlEvent picks a handler by event type; the handler maps SDL's codes through the tables
 * and converts positions and axes to the engine's Y-up convention. Positions depend on the screen
 * size held by InputSystem, so handlers that post them refresh that size first. Controls without
 * an entry in the tables are dropped silently.
 */
#include "engine/input/detail/SdlEventSink.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/SdlGamepads.h"

namespace eng::detail {
namespace {

// SDL scancodes name physical positions on the keyboard, not the characters printed there, so
// KeyCode::A is the key where a US layout has A, whatever layout is active. To support another
// key, add a pair here; order matters only for duplicates, where the first wins.
constexpr std::pair<SDL_Scancode, KeyCode> kKeys[] = {
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_B, KeyCode::B},
    {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_E, KeyCode::E},
    {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G},
    {SDL_SCANCODE_H, KeyCode::H},
    {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_J, KeyCode::J},
    {SDL_SCANCODE_K, KeyCode::K},
    {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_M, KeyCode::M},
    {SDL_SCANCODE_N, KeyCode::N},
    {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_T, KeyCode::T},
    {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_V, KeyCode::V},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_Y, KeyCode::Y},
    {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_1, KeyCode::Alpha1},
    {SDL_SCANCODE_2, KeyCode::Alpha2},
    {SDL_SCANCODE_3, KeyCode::Alpha3},
    {SDL_SCANCODE_4, KeyCode::Alpha4},
    {SDL_SCANCODE_5, KeyCode::Alpha5},
    {SDL_SCANCODE_6, KeyCode::Alpha6},
    {SDL_SCANCODE_7, KeyCode::Alpha7},
    {SDL_SCANCODE_8, KeyCode::Alpha8},
    {SDL_SCANCODE_9, KeyCode::Alpha9},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, KeyCode::Keypad4},
    {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6},
    {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::PrintScreen},
};

// SDL's A, B, X and Y are mapped to places on the pad: A is the bottom button, so it becomes
// South.
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

// This table only pairs names. Scaling and the sign of the Y axes are handled in DeliverGamepad.
constexpr std::pair<SDL_GameControllerAxis, GamepadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger},
};

/// Ours for an SDL value, or nullopt for one we have no name for.
template <class From, class To, std::size_t N>
std::optional<To> Lookup(const std::pair<From, To> (&table)[N], int value) {
    // The value is an int because SDL events store some codes as plain bytes rather than as their
    // enum types; the comparison then works for keys, buttons and axes alike.
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [value](const auto& entry) { return entry.first == value; });
    if (found == std::end(table))
        return std::nullopt;
    return found->second;
}

/// Our mouse button number for SDL's: 0 left, 1 right, 2 middle, 3-4 side.
int MouseButton(Uint8 button) {
    // SDL counts left 1, middle 2, right 3, so middle and right change places and need their own
    // cases.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // The side buttons only shift by one: SDL's 4 and 5 become 3 and 4. Higher numbers
            // shift likewise and are left for the caller to filter.
            return button - 1;
    }
}

/// Takes the window's size when SDL has that window, so that positions turn around its real height.
void RefreshScreenSize(InputSystem& input, Uint32 windowId) {
    // Without the video subsystem there is no window to ask, so the size already set in
    // InputSystem stays in use. This lets events be delivered in a run without a display.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // An id that SDL does not know gives null, which also leaves the size unchanged.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // An empty size is ignored, keeping the last usable one for the conversions.
        if (width > 0 && height > 0)
            input.SetScreenSize(width, height);
    }
}

/// A window position (origin top left, Y down) in screen pixels (origin bottom left, Y up).
Vector2 FromWindow(const InputSystem& input, float x, float y) {
    // In a window 600 high, y = 0 at the top becomes 600 and y = 590 becomes 10. X needs no
    // change.
    return {x, static_cast<float>(input.screenHeight()) - y};
}

/// A touch position normalised to [0, 1] over the window, Y down, in screen pixels.
Vector2 FromTouch(const InputSystem& input, float x, float y) {
    // In an 800 by 600 window, the touch (0.25, 0.25) becomes (200, 450): a quarter from the left
    // and three quarters up from the bottom.
    return {x * static_cast<float>(input.screenWidth()),
            (1.0f - y) * static_cast<float>(input.screenHeight())};
}

/// SDL's axis range, whose negative end is one step longer than its positive one.
constexpr float kAxisRange = 32767.0f;

void DeliverKey(InputSystem& input, const SDL_KeyboardEvent& key, bool down) {
    // Auto-repeat is the operating system's, not another press.
    if (key.repeat)
        return;
    // A key missing from the table posts nothing, for its press and its release alike.
    if (const auto code = Lookup(kKeys, key.keysym.scancode))
        input.Post(down ? InputEvent::KeyDown(*code) : InputEvent::KeyUp(*code));
}

void DeliverMouse(InputSystem& input, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Must come before FromWindow, which subtracts from the height stored in InputSystem;
            // after a resize an old height would shift every position.
            RefreshScreenSize(input, e.motion.windowID);
            // The movement is SDL's own relative motion, not a difference of positions. Only its Y
            // changes sign: 5 pixels down the window is -5 here.
            input.Post(InputEvent::MouseMove(
                FromWindow(input, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            RefreshScreenSize(input, e.button.windowID);
            const Vector2 at =
                FromWindow(input, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const int button = MouseButton(e.button.button);
            // A button without a KeyCode is dropped for both press and release, so no half of a
            // pair is posted.
            if (MouseButtonKey(button) == KeyCode::None)
                break;
            input.Post(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseButtonDown(button, at)
                                                     : InputEvent::MouseButtonUp(button, at));
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With a flipped ("natural") scroll direction SDL reports both wheel values reversed;
            // multiplying by -1 restores them. The precise values keep the fractions that smooth
            // wheels and touchpads send.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Post(InputEvent::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
            break;
        }
        default:
            break;
    }
}

void DeliverGamepad(World& world, InputSystem& input, const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, while in the other controller events it is
            // an instance id. The id returned by Open is therefore posted, not `which`. When Open
            // gives none, no gamepad is announced.
            if (const auto id = world.Service<SdlGamepads>().Open(e.cdevice.which))
                input.Post(InputEvent::GamepadAdded(*id));
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The device is closed before its removal is posted. The removal is posted in any
            // case, without asking whether the pad had been opened.
            world.Service<SdlGamepads>().Close(e.cdevice.which);
            input.Post(InputEvent::GamepadRemoved(e.cdevice.which));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons outside the table, such as paddles, are ignored.
            if (const auto button = Lookup(kButtons, e.cbutton.button)) {
                input.Post(e.type == SDL_CONTROLLERBUTTONDOWN
                               ? InputEvent::GamepadButtonDown(e.cbutton.which, *button)
                               : InputEvent::GamepadButtonUp(e.cbutton.which, *button));
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const auto axis = Lookup(kAxes, e.caxis.axis)) {
                // SDL's lowest value, -32768, divided by 32767 falls just below -1, so it is
                // clamped; 32767 gives exactly 1. Triggers run from 0 upwards in SDL and so end up
                // between 0 and 1.
                float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / kAxisRange);
                // SDL's sticks point Y down; ours point up like the screen.
                if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY)
                    value = -value;
                // The value is posted as measured, with no dead zone applied here.
                input.Post(InputEvent::GamepadAxisMoved(e.caxis.which, *axis, value));
            }
            break;
        default:
            break;
    }
}

void DeliverFinger(InputSystem& input, const SDL_TouchFingerEvent& finger, Uint32 type) {
    // Touch positions are fractions of the window, so both width and height must be current before
    // the conversion on the next line.
    RefreshScreenSize(input, finger.windowID);
    const Vector2 at = FromTouch(input, finger.x, finger.y);
    switch (type) {
        case SDL_FINGERDOWN:
            input.Post(InputEvent::FingerDown(finger.fingerId, at));
            break;
        case SDL_FINGERMOTION:
            input.Post(InputEvent::FingerMove(finger.fingerId, at));
            break;
        // The caller passes only the three finger types, so this branch is the lift.
        default:
            input.Post(InputEvent::FingerUp(finger.fingerId, at));
            break;
    }
}

void DeliverWindow(InputSystem& input, const SDL_WindowEvent& window) {
    // SDL sends this event for size changes made by the user and by the program alike, with the
    // new width in data1 and the height in data2.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        input.SetScreenSize(window.data1, window.data2);
    else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        input.Post(InputEvent::FocusLost());
}

}  // namespace

// Entry point for one event. `event` must point to a complete SDL_Event, since the cast from void
// cannot be checked; null is ignored.
void DeliverSdlEvent(World& world, const void* event) {
    if (!event)
        return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    InputSystem& input = world.Service<InputSystem>();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // One handler serves both types, so the direction is passed as a flag.
            DeliverKey(input, e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; SDL's mouse made from them would press a second pointer.
            if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) != SDL_TOUCH_MOUSEID)
                DeliverMouse(input, e);
            break;
        // Separate from the other mouse types because the wheel event keeps its device id in its
        // own struct. The test is the same: wheel events made from touches are skipped.
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                DeliverMouse(input, e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            DeliverGamepad(world, input, e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The type is passed along because the finger struct alone is handed over, and the
            // three kinds share it.
            DeliverFinger(input, e.tfinger, e.type);
            break;
        case SDL_WINDOWEVENT:
            DeliverWindow(input, e.window);
            break;
        // Other SDL events, such as text input or quit, have no effect here.
        default:
            break;
    }
}

}  // namespace eng::detail
