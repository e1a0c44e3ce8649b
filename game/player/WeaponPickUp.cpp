#include "game/player/WeaponPickUp.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"

namespace Kelvane {

void WeaponPickUp::Reflect(eng::TypeBuilder<WeaponPickUp>& type) {
    type.Field<&WeaponPickUp::parentBone>("parentBone")
        .Field<&WeaponPickUp::localPosition>("localPosition")
        .Field<&WeaponPickUp::localEulerAngles>("localEulerAngles");
}

void WeaponPickUp::Awake() {
    _collider = GetComponent<eng::Collider>();
    _playerWeapon = GetComponent<PlayerWeapon>();
    if (eng::Collider* collider = _collider.Get())
        collider->SetIsTrigger(true);
    else
        eng::Log::Error("WeaponPickUp on \"" + name() +
                        "\": no collider on the object, so it cannot be picked up");
    if (!_playerWeapon)
        eng::Log::Error("WeaponPickUp on \"" + name() + "\": no PlayerWeapon on the object");
}

void WeaponPickUp::OnTriggerEnter(eng::Collider& other) {
    if (PlayerBehaviour* player = other.GetComponent<PlayerBehaviour>())
        PickUpWeapon(*player);
}

void WeaponPickUp::PickUpWeapon(PlayerBehaviour& player) {
    PlayerWeapon* weapon = _playerWeapon.Get();
    if (!weapon || !player.CanPickUpWeapon())
        return;
    player.PickUpWeapon(*weapon);
    if (eng::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    eng::Transform* hand = parentBone.Get();
    if (!hand) {
        eng::Log::Error("WeaponPickUp on \"" + name() +
                        "\": parentBone is not set; the weapon is held at the player's feet");
        hand = &player.transform();
    }
    transform().SetParent(hand, false);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalEulerAngles(localEulerAngles);
    weapon->UpdateParent();
    OnWeaponPickedUpEvent.Call();
}

void WeaponPickUp::DropWeapon() {
    const PlayerBehaviour* player = gameObject().GetComponentInParent<PlayerBehaviour>();
    if (player) {
        transform().SetPosition(transform().position() + player->transform().forward() * 3);
    }
    if (const eng::Transform* holder = transform().parent()) {
        eng::Vector3 position = transform().position();
        position.y = holder->position().y;
        transform().SetPosition(position);
    }
    transform().SetParent(nullptr, true);
    if (eng::Collider* collider = _collider.Get())
        collider->SetEnabled(true);
    OnWeaponDroppedEvent.Call();
}

}  // namespace Kelvane
