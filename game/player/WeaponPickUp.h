#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"
#include "game/framework/events/Event.h"

namespace eng {
class Collider;
}

namespace Kelvane {

class PlayerBehaviour;
class PlayerWeapon;

/// Lets a weapon lie in the level: its collider is a trigger that hands the weapon to a player who
/// walks into it (while the player has a free slot), and a player's drop puts it back on the ground.
class WeaponPickUp : public Zorvik::Core::Base {
public:
    /// The hand the weapon is held in, and its pose under that hand.
    eng::Ref<eng::Transform> parentBone;
    eng::Vector3 localPosition;
    eng::Vector3 localEulerAngles;

    /// Raised after the weapon went into a player's hand, and after it was put on the ground.
    Zorvik::Event<> OnWeaponPickedUpEvent{"OnWeaponPickedUpEvent"};
    Zorvik::Event<> OnWeaponDroppedEvent{"OnWeaponDroppedEvent"};

    /// Does nothing while the player has no free slot.
    void PickUpWeapon(PlayerBehaviour& player);
    /// Puts the weapon 3 units ahead of the player holding it, at the height of the hand, as a free
    /// object with its trigger on.
    void DropWeapon();

    static void Reflect(eng::TypeBuilder<WeaponPickUp>& type);

protected:
    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Ref<eng::Collider> _collider;
    eng::Ref<PlayerWeapon> _playerWeapon;
};

}  // namespace Kelvane
