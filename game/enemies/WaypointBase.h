#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// One stop of a patrol: where it is and how long to stand there.
struct WaypointBase {
    eng::Ref<eng::Transform> Destination;
    /// Seconds to stand at this waypoint before walking on.
    float WaitTime = 0;

    static void Reflect(eng::reflect::RecordBuilder<WaypointBase>& r) {
        r.Field<&WaypointBase::Destination>("Destination").Field<&WaypointBase::WaitTime>("WaitTime");
    }
};

}  // namespace Kelvane
