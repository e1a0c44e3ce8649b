#pragma once

#include <cstdint>

namespace eng {

/// Where a CharacterController's last Move touched something; a set of bits.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    /// Something stopped or turned it sideways: a wall, or a slope steeper than its limit.
    Sides = 1,
    /// Something above stopped it rising.
    Above = 2,
    /// It stands on ground no steeper than its slope limit.
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// Whether `flags` holds every bit of `part`.
constexpr bool HasFlags(CollisionFlags flags, CollisionFlags part) {
    return (flags & part) == part && part != CollisionFlags::None;
}

}  // namespace eng
