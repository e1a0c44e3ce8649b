#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

namespace eng {

/// What happened to a pointer: the mouse or one finger.
enum class PointerPhase : std::uint8_t { Press, Move, Release };

/// One event of a pointer, for the interface layer. Positions are screen pixels with the origin at
/// the bottom left of the window, X right and Y up.
struct PointerEvent {
    /// The mouse is kMousePointer; each finger on the screen has its own id from 0, the smallest free
    /// one when it touches down, kept until it lifts.
    static constexpr int kMousePointer = -1;

    int pointer = kMousePointer;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position{};
    /// The movement since this pointer's previous event (zero on a finger's press).
    Vector2 delta{};
    /// Where this pointer's current (or, once released, its last) press began.
    Vector2 pressPosition{};
    /// Press and Release of the mouse: which button (0 left, 1 right, 2 middle, 3-4 side); 0 for fingers.
    int button = 0;
    /// Whether the pointer is pressed after this event (a mouse button or the finger is down).
    bool pressed = false;
};

}  // namespace eng
