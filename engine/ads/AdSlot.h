#pragma once

#include <cstdint>

namespace eng {

/// Where a banner sits on the screen: a corner, or centred along the top or bottom edge.
enum class AdSlot : std::uint8_t { TopLeft, Top, TopRight, BottomLeft, Bottom, BottomRight };

/// A banner's size: the standard 320 x 50 strip, or the full width of the screen and 50 high.
enum class AdBannerWidth : std::uint8_t { Standard, FullWidth };

}  // namespace eng
