#pragma once

#include <cstdint>

#include "engine/ui/AxisEventData.h"

namespace eng {

/// Which way a slider's or scrollbar's value grows.
enum class SlideDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// 0 for the directions along x, 1 for those along y.
constexpr int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
/// Whether the value grows towards the left or the bottom.
constexpr bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}
/// What a navigation step does to the value: +1 raises it, -1 lowers it, 0 (a step across the axis)
/// leaves it to navigation.
constexpr int SlideStep(SlideDirection d, MoveDirection move) {
    const bool along = SlideAxis(d) == 0 ? move == MoveDirection::Left || move == MoveDirection::Right
                                         : move == MoveDirection::Up || move == MoveDirection::Down;
    if (!along)
        return 0;
    const bool forward = move == MoveDirection::Right || move == MoveDirection::Up;
    return forward != SlideReversed(d) ? 1 : -1;
}

}  // namespace eng
