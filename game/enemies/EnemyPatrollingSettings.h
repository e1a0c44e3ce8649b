#pragma once

#include <vector>

#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/WaypointBase.h"

namespace Kelvane {

/// A soldier's patrol circuit; without waypoints it stands guard.
struct EnemyPatrollingSettings {
    std::vector<WaypointBase> Waypoints;

    static void Reflect(eng::reflect::RecordBuilder<EnemyPatrollingSettings>& r) {
        r.Field<&EnemyPatrollingSettings::Waypoints>("Waypoints");
    }
};

}  // namespace Kelvane
