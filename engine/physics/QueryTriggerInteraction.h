#pragma once

#include <cstdint>

namespace eng {

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : std::uint8_t {
    UseGlobal,  // as Physics::queriesHitTriggers says (true unless changed)
    Ignore,
    Collide,
};

}  // namespace eng
