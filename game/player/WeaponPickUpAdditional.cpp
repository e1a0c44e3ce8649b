#include "game/player/WeaponPickUpAdditional.h"

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "game/player/WeaponPickUp.h"

namespace Kelvane {

void WeaponPickUpAdditional::Awake() {
    _animator = GetComponent<eng::Animator>();
    _pickUp = GetComponent<WeaponPickUp>();
    WeaponPickUp* pickUp = _pickUp.Get();
    if (!pickUp) {
        eng::Log::Error("WeaponPickUpAdditional on \"" + name() + "\": no WeaponPickUp on the object");
        return;
    }
    pickUp->OnWeaponPickedUpEvent += {this, &WeaponPickUpAdditional::OnPickedUp};
    pickUp->OnWeaponDroppedEvent += {this, &WeaponPickUpAdditional::OnDropped};
}

void WeaponPickUpAdditional::OnDestroy() {
    if (WeaponPickUp* pickUp = _pickUp.Get()) {
        pickUp->OnWeaponPickedUpEvent -= {this, &WeaponPickUpAdditional::OnPickedUp};
        pickUp->OnWeaponDroppedEvent -= {this, &WeaponPickUpAdditional::OnDropped};
    }
}

void WeaponPickUpAdditional::OnPickedUp() {
    if (eng::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    transform().SetLocalScale(eng::Vector3::one);
}

void WeaponPickUpAdditional::OnDropped() {
    if (eng::Animator* animator = _animator.Get())
        animator->SetEnabled(true);
    transform().SetLocalScale({2, 2, 2});
}

}  // namespace Kelvane
