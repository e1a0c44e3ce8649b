#include "game/vehicles/Vehicle.h"

#include "engine/audio/AudioSource.h"

namespace Kelvane {

void Vehicle::Reflect(eng::TypeBuilder<Vehicle>& type) {
    type.Field<&Vehicle::playerSit>("playerSit")
        .Field<&Vehicle::playerStand>("playerStand")
        .Field<&Vehicle::idleSound>("idleSound");
}

}  // namespace Kelvane
