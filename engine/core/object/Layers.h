#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// The fixed layer table (0-31). Unnamed layers have an empty name.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int EnemyDamagable = 9;
    static constexpr int Vehicle = 10;

    /// Layer index for a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, "" for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
};

/// A set of layers as a bit mask (bit i = layer i).
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;

    /// Mask of the named layers; unknown names are logged and skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
};

}  // namespace eng
