/*
 * Handles the weapon slots, aiming, shooting and reloading. A weapon change has two halves:
 * SetCurrentWeapon records the wanted slot or unarmed mode and starts the clip, and UnequipEvent,
 * called from that clip, swaps the visible weapon and CurrentWeapon. Between the two,
 * _currentWeaponIndex already names the new slot while CurrentWeapon is still the old one.
 * Reloading is split likewise, with _isReloading raised by Reload and lowered by
 * FinishedReloading. The request handlers check the player's state, and the methods they call rely
 * on those checks.
 */
#include "engine/core/math/Vector2.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/SaveLoad.h"
#include "game/player/WeaponPickUp.h"

namespace Kelvane {

using Zorvik::Events;

// Gives null for an empty slot as well as for an index outside the list, so callers may pass -1 or
// an unchecked request index.
PlayerWeapon* PlayerBehaviour::SlotWeapon(int weaponIndex) const {
    const auto& slots = weaponSettings.AllWeapons;
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(slots.size()))
        return nullptr;
    return slots[static_cast<std::size_t>(weaponIndex)].Get();
}

void PlayerBehaviour::InitializeWeapon() {
    for (const eng::Ref<PlayerWeapon>& weapon : weaponSettings.AllWeapons) {
        if (weapon)
            weapon->gameObject().SetActive(false);
    }
    // The starting weapon is matched to a slot by tag, not by identity. It stays hidden until
    // UnequipEvent shows the slot's weapon.
    if (const PlayerWeapon* start = CurrentWeaponBehaviour()) {
        for (int slot = 0; slot < static_cast<int>(weaponSettings.AllWeapons.size()); ++slot) {
            const PlayerWeapon* weapon = SlotWeapon(slot);
            if (weapon && weapon->CompareTag(start->tag())) {
                SetCurrentWeapon(slot);
                return;
            }
        }
    }
    // Without a starting weapon, or with one that matches no slot, the player begins unarmed.
    ChangeWeaponUtility(true);
}

void PlayerBehaviour::SelectMenuWeaponUtil::SelectMenuWeapon() {
    const std::string tag = SaveLoad::WeaponTag();
    if (tag.empty())
        return;
    for (int slot = 0; slot < static_cast<int>(player->weaponSettings.AllWeapons.size()); ++slot) {
        PlayerWeapon* weapon = player->SlotWeapon(slot);
        if (!weapon || !weapon->CompareTag(tag))
            continue;
        // Without this test, choosing the weapon already in hand would make SetCurrentWeapon put
        // it away.
        if (weapon != player->CurrentWeaponBehaviour())
            player->SetCurrentWeapon(slot);
        return;
    }
}

// Works as a toggle: with slot 2 in hand, asking for 2 puts the weapon away and asking for 0
// switches to slot 0. An empty slot changes nothing.
void PlayerBehaviour::SetCurrentWeapon(int weaponIndex) {
    if (!SlotWeapon(weaponIndex))
        return;
    if (weaponIndex == _currentWeaponIndex)
        HideCurrentWeapon();
    else
        SetCurrentWeaponUtiliy(weaponIndex);
}

void PlayerBehaviour::SetCurrentWeaponUtiliy(int weaponIndex) {
    ChangeWeaponUtility(false);
    _currentWeaponIndex = weaponIndex;
}

void PlayerBehaviour::HideCurrentWeapon() {
    ChangeWeaponUtility(true);
}

void PlayerBehaviour::ChangeWeaponUtility(bool hideWeapon) {
    if (_isAiming)
        DeactivateAiming();
    sounds.PlaySound(sounds.ChangeWeaponSound);
    SetAnimatorTrigger(animationsParameters.changeWeaponTrigger);
    // UnequipEvent reads this flag later to decide between showing the next weapon and leaving the
    // hand empty.
    _isUnarmedMode = hideWeapon;
    SetAnimatorInt(animationsParameters.weaponInt, hideWeapon ? -1 : 0);
}

void PlayerBehaviour::UnequipEvent() {
    // The old weapon is hidden before the new one is shown. When both are the same object, as can
    // happen at the start, it therefore ends up visible.
    if (PlayerWeapon* previous = CurrentWeaponBehaviour())
        previous->gameObject().SetActive(false);
    PlayerWeapon* next = _isUnarmedMode ? nullptr : SlotWeapon(_currentWeaponIndex);
    if (next) {
        weaponSettings.CurrentWeapon = next;
        next->gameObject().SetActive(true);
        Events::PlayerShowWeapon.Call();
    } else {
        _currentWeaponIndex = -1;
        weaponSettings.CurrentWeapon = nullptr;
        Events::PlayerHideWeapon.Call();
    }
}

bool PlayerBehaviour::CanPickUpWeapon() const {
    for (const eng::Ref<PlayerWeapon>& weapon : weaponSettings.AllWeapons) {
        if (!weapon)
            return true;
    }
    return false;
}

void PlayerBehaviour::PickUpWeapon(PlayerWeapon& newWeapon) {
    auto& slots = weaponSettings.AllWeapons;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot])
            continue;
        // The slot must be filled first, since SetCurrentWeapon ignores an empty one. With slots
        // A, empty, empty the weapon goes into slot 1.
        slots[slot] = &newWeapon;
        SetCurrentWeapon(static_cast<int>(slot));
        Events::PlayerPickedUpWeapon.Call(&newWeapon);
        return;
    }
}

void PlayerBehaviour::OnSwapWeaponRequested(int weaponIndex) {
    if (!_isAlive || _isSwapingWeapon || _isReloading || _isThrowingGrenade || _isDrivingVehicle)
        return;
    SetCurrentWeapon(weaponIndex);
}

void PlayerBehaviour::OnDropWeaponRequested(int weaponIndex) {
    // A drop during a reload would leave the reload's end without its weapon, so it waits for the end.
    if (!_isAlive || _isUnarmedMode || _isDrivingVehicle || _isReloading)
        return;
    DropWeapon(weaponIndex);
}

void PlayerBehaviour::DropWeapon(int dropWeaponIndex) {
    PlayerWeapon* weapon = SlotWeapon(dropWeaponIndex);
    WeaponPickUp* pickUp = weapon ? weapon->GetComponent<WeaponPickUp>() : nullptr;
    // A weapon without a WeaponPickUp component can't be dropped and stays in its slot.
    if (!pickUp)
        return;
    // Must come before CurrentWeapon is cleared, or the scope of the dropped weapon would not be
    // switched off.
    if (_isAiming)
        DeactivateAiming();
    sounds.PlaySound(sounds.ChangeWeaponSound);
    if (dropWeaponIndex == _currentWeaponIndex) {
        // The hand becomes empty at once, without the changing clip and its UnequipEvent.
        _isUnarmedMode = true;
        SetAnimatorInt(animationsParameters.weaponInt, -1);
        weaponSettings.CurrentWeapon = nullptr;
        _currentWeaponIndex = -1;
    }
    // A carried weapon that isn't in hand is inactive, so it has to be made visible before it is
    // dropped.
    weapon->gameObject().SetActive(true);
    pickUp->DropWeapon();
    // The slot is emptied, not erased, so the others keep their indices: dropping 1 of A, B, C
    // leaves C at 2.
    weaponSettings.AllWeapons[static_cast<std::size_t>(dropWeaponIndex)] = nullptr;
    Events::PlayerDropWeapon.Call(weapon);
}

void PlayerBehaviour::UpdateFirePoint() {
    const eng::Transform* lookAt = IkSettings.LookAt.Get();
    const eng::Camera* camera = eng::Camera::main();
    eng::RaycastHit hit;
    if (camera) {
        // The middle pixel in whole numbers, (960, 540) on a 1920 by 1080 view.
        const eng::Vector3 centre{static_cast<float>(camera->pixelWidth() / 2),
                                  static_cast<float>(camera->pixelHeight() / 2), 0};
        const eng::Ray ray = camera->ScreenPointToRay(centre);
        if (eng::Physics::Raycast(ray.origin, ray.direction, &hit, eng::Physics::kInfinity,
                                  weaponSettings.shootingLayers)) {
            _firePoint = hit.point;
            _fireHitObject = hit.collider ? &hit.collider->transform() : nullptr;
            return;
        }
    }
    // Reached without a camera or a hit; if there is no look-at point either, the previous fire
    // point is kept.
    _firePoint = lookAt ? lookAt->position() : _firePoint;
    _fireHitObject = nullptr;
}

void PlayerBehaviour::OnFireRequested() {
    if (!_isAlive)
        return;
    // Stops the earlier routine so that it can't lower _isFire in the middle of the new request's
    // span.
    StopRoutine(fireRoutine);
    fireRoutine = StartRoutine(UpdateIsFire());
    PlayerWeapon* weapon = CurrentWeaponBehaviour();
    if (weapon && !_isThrowingGrenade && weapon->CanShoot() && !_isDrivingVehicle)
        Fire();
}

eng::Routine PlayerBehaviour::UpdateIsFire() {
    _isFire = true;
    // Waiting for two frame ends keeps the flag up into the following frame, so steps that already
    // ran in this one still get to see it.
    co_await eng::EndOfFrame();
    co_await eng::EndOfFrame();
    _isFire = false;
}

void PlayerBehaviour::Fire() {
    // Relies on OnFireRequested having found a weapon; there is no null check here.
    CurrentWeaponBehaviour()->Fire(_firePoint);
    Events::PlayerFire.Call();
}

void PlayerBehaviour::OnReloadRequested() {
    PlayerWeapon* weapon = CurrentWeaponBehaviour();
    if (!_isAlive || !weapon || _isReloading || _isThrowingGrenade || _isDrivingVehicle ||
        !weapon->CanReload())
        return;
    Reload();
}

void PlayerBehaviour::Reload() {
    // Stays set until the clip calls FinishedReloading, and blocks running, swapping, dropping,
    // aiming, throwing and another reload until then.
    _isReloading = true;
    SetAnimatorTrigger(animationsParameters.reloadTrigger);
    CurrentWeaponBehaviour()->Reload();
    if (_isAiming)
        DeactivateAiming();
}

void PlayerBehaviour::FinishedReloading() {
    if (PlayerWeapon* weapon = CurrentWeaponBehaviour())
        weapon->ReloadFinished();
    // Cleared even if no weapon is in hand, so the player can't stay stuck in the reloading state.
    _isReloading = false;
    Events::PlayerReloaded.Call();
}

void PlayerBehaviour::OnAimActivateRequested() {
    const PlayerWeapon* weapon = CurrentWeaponBehaviour();
    if (!_isAlive || !weapon || !weapon->ScopeSettings.IsAimingAvailable || _isReloading ||
        _isDrivingVehicle || _isSwapingWeapon)
        return;
    // One request serves both ways: it opens the scope, and the next one closes it.
    if (_isAiming)
        DeactivateAiming();
    else
        ActivateAiming();
}

void PlayerBehaviour::ActivateAiming() {
    _isAiming = true;
    CurrentWeaponBehaviour()->ScopeActive();
    sounds.PlaySound(sounds.ZoomInSound);
    Events::PlayerAimActivated.Call();
}

void PlayerBehaviour::DeactivateAiming() {
    _isAiming = false;
    if (PlayerWeapon* weapon = CurrentWeaponBehaviour())
        weapon->ScopeDisactivate();
    sounds.PlaySound(sounds.ZoomOutSound);
    Events::PlayerAimDeactivated.Call();
}

}  // namespace Kelvane
