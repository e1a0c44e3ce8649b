#pragma once

#include <string_view>

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// The agent a nav mesh is baked for and the resolution of the bake. Lengths in metres, the slope
/// in degrees from the horizontal.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step an agent walks up.
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    /// Horizontal size of a voxel; vertical voxels are half as tall. Smaller is finer and slower.
    float cellSize = 0.2f;

    static constexpr float kMinCellSize = 0.05f;
    static constexpr float kMaxCellSize = 2.0f;

    /// A copy with every out-of-range or non-finite value replaced by a usable one (radius and
    /// height at least one cell, climb from 0 below the height, slope 0 to 89, cell size within
    /// kMinCellSize to kMaxCellSize); each correction is logged, naming `owner`.
    NavMeshBuildSettings Corrected(std::string_view owner) const;

    static void Reflect(reflect::RecordBuilder<NavMeshBuildSettings>& record);
};

}  // namespace eng
