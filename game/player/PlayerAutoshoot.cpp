#include "game/player/PlayerAutoshoot.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/SaveLoad.h"

namespace Kelvane {

void PlayerAutoshoot::Reflect(eng::TypeBuilder<PlayerAutoshoot>& type) {
    type.Field<&PlayerAutoshoot::isEnabled>("isEnabled")
        .Field<&PlayerAutoshoot::useSavedData>("useSavedData");
}

void PlayerAutoshoot::Awake() {
    player = GetComponent<PlayerBehaviour>();
    if (useSavedData)
        isEnabled = SaveLoad::IsAutoShoot();
}

void PlayerAutoshoot::Update() {
    const PlayerBehaviour* shooter = player.Get();
    if (!isEnabled || !shooter)
        return;
    eng::Transform* target = shooter->FireHitObject();
    if (!target)
        return;
    const EnemyBehaviour* enemy = target->root().GetComponent<EnemyBehaviour>();
    if (enemy && enemy->IsAlive())
        Zorvik::Events::FireRequested.Call();
}

}  // namespace Kelvane
