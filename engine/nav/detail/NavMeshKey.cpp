/*
 * Runs the bake's version, five settings and then the soup's arrays through one FNV-1a state. That
 * hash depends on order, so moving a call changes the resulting keys.
 */
#include "engine/nav/detail/NavMeshKey.h"

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/detail/Fnv1a.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/TriangleSoup.h"

namespace eng::detail {

std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavMeshBuildSettings& settings) {
    Fnv1a hash;
    hash.AddValue(NavMeshBuilder::kVersion);
    for (float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
                        settings.agentMaxSlope, settings.cellSize})
        hash.AddValue(value);
    // Counts first, so that moving a boundary between the arrays changes the key.
    hash.AddValue(soup.vertices.size());
    hash.AddValue(soup.triangles.size());
    // The raw float bits are hashed, so 0.0 and -0.0 give different keys although they compare
    // equal.
    hash.Add(soup.vertices.data(), soup.vertices.size() * sizeof(float));
    hash.Add(soup.triangles.data(), soup.triangles.size() * sizeof(int));
    hash.Add(soup.walkable.data(), soup.walkable.size());
    return hash.value();
}

}  // namespace eng::detail
