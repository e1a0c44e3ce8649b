#pragma once

#include <cstdint>

namespace eng {

/// The volume group a source plays in. Every source is scaled by the master volume; a Music or
/// Effects source also by its group's volume.
enum class VolumeGroup : std::uint8_t { Master, Music, Effects };

}  // namespace eng
