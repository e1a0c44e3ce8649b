#include "game/ui/hud/ZombieRadarableObject.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

void ZombieRadarableObject::Awake() {
    zombie = GetComponent<ZombieBehaviour>();
    Zorvik::Events::ZobmieKilled += {this, &ZombieRadarableObject::OnZombieKilled};
}

void ZombieRadarableObject::OnDestroy() {
    Zorvik::Events::ZobmieKilled -= {this, &ZombieRadarableObject::OnZombieKilled};
    RadarableObject::OnDestroy();
}

void ZombieRadarableObject::OnZombieKilled(ZombieBehaviour* killed) {
    if (killed && killed == zombie.Get())
        DestroyRadarableObject();
}

}  // namespace Kelvane
