#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshSources.h"

namespace test {

/// A square floor of `side` metres centred on the origin, its top at y = 0.
inline eng::NavMeshSources Floor(float side) {
    eng::NavMeshSources sources;
    sources.AddBox({0, -0.1f, 0}, eng::Quaternion::identity, {side, 0.2f, side}, eng::NavMeshArea::Walkable);
    return sources;
}

/// A 3 m tall obstacle standing on the floor, `sizeX` by `sizeZ` metres around (x, z).
inline void AddWall(eng::NavMeshSources& sources, float x, float z, float sizeX, float sizeZ) {
    sources.AddBox({x, 1.5f, z}, eng::Quaternion::identity, {sizeX, 3, sizeZ}, eng::NavMeshArea::Walkable);
}

/// The test arena: a 30 m floor, a 16 m wall across the middle (x -8 to 8 at z = 0) and a closed
/// pen with a 3 m inside around (10, 10).
inline eng::NavMeshSources Arena() {
    eng::NavMeshSources sources = Floor(30);
    AddWall(sources, 0, 0, 16, 1);
    AddWall(sources, 10, 8, 5, 1);
    AddWall(sources, 10, 12, 5, 1);
    AddWall(sources, 8, 10, 1, 5);
    AddWall(sources, 12, 10, 1, 5);
    return sources;
}

}  // namespace test
