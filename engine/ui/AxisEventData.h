#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace eng {

/// A direction of keyboard or gamepad navigation.
enum class MoveDirection : std::uint8_t { None, Left, Up, Right, Down };

/// A navigation step (arrow keys, the d-pad or the left stick) sent to the selected object.
class AxisEventData final : public BaseEventData {
public:
    MoveDirection moveDir = MoveDirection::None;
    /// The unit vector of the direction, Y up.
    Vector2 moveVector{};
};

}  // namespace eng
