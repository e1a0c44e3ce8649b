/*
 * Runs one gun: shots, ammunition, reloading and the first-person aiming pose. Fire spends a round
 * and blocks further shots until a delayed CanShootNow, while Reload blocks them until
 * ReloadFinished, and the two share _canShoot and _canReload. ScopeActive moves the weapon into
 * its aiming pose and ScopeDisactivate puts it back where UpdateParent last recorded it. During
 * aiming, a shot tilts the weapon and RecoilReturn eases it back over the following frames.
 */
#include "game/player/PlayerWeapon.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Instantiate.h"
#include "engine/render/ParticleSystem.h"

namespace Kelvane {

void PlayerWeapon::WeaponScopeSettings::Reflect(eng::reflect::RecordBuilder<WeaponScopeSettings>& r) {
    r.Field<&WeaponScopeSettings::IsAimingAvailable>("IsAimingAvailable")
        .Field<&WeaponScopeSettings::FieldOfView>("FieldOfView")
        .Field<&WeaponScopeSettings::PlayerSpineRotation>("PlayerSpineRotation")
        .Field<&WeaponScopeSettings::CameraPosition>("CameraPosition")
        .Field<&WeaponScopeSettings::IsFPS>("IsFPS")
        .Field<&WeaponScopeSettings::WeaponRotationShooting>("WeaponRotationShooting")
        .Field<&WeaponScopeSettings::Hands>("Hands")
        .Field<&WeaponScopeSettings::WeaponParent>("WeaponParent")
        .Field<&WeaponScopeSettings::WeaponLocalPositionRotation>("WeaponLocalPositionRotation");
}

void PlayerWeapon::Reflect(eng::TypeBuilder<PlayerWeapon>& type) {
    type.Field<&PlayerWeapon::BulletTemplate>("BulletTemplate")
        .Field<&PlayerWeapon::BulletPosition>("BulletPosition")
        .Field<&PlayerWeapon::MagCapacity>("MagCapacity")
        .Field<&PlayerWeapon::BulletsInMag>("BulletsInMag")
        .Field<&PlayerWeapon::BulletsAmount>("BulletsAmount")
        .Field<&PlayerWeapon::ShootFrequency>("ShootFrequency")
        .Field<&PlayerWeapon::MinDeviationAlongY>("MinDeviationAlongY")
        .Field<&PlayerWeapon::MaxDeviationAlongY>("MaxDeviationAlongY")
        .Field<&PlayerWeapon::DeviationAlongX>("DeviationAlongX")
        .Field<&PlayerWeapon::CameraShakeForce>("CameraShakeForce")
        .Field<&PlayerWeapon::FireSound>("FireSound")
        .Field<&PlayerWeapon::FireParticleSystem>("FireParticleSystem")
        .Field<&PlayerWeapon::LeftHandIk>("LeftHandIk")
        .Field<&PlayerWeapon::ScopeSettings>("ScopeSettings")
        .Field<&PlayerWeapon::BackSpeed>("BackSpeed")
        .Op<&PlayerWeapon::CanShootNow>("CanShootNow");
}

void PlayerWeapon::Start() {
    _canShoot = BulletsInMag > 0;
    // Records the normal pose before aiming can change it; ScopeDisactivate restores exactly this.
    // If the weapon is later given another parent or resting pose, UpdateParent has to be called
    // again, or leaving the scope returns it to the old one.
    if (ScopeSettings.IsAimingAvailable)
        UpdateParent();
}

void PlayerWeapon::OnValidate() {
    const auto corrected = [this](const char* field, const std::string& value) {
        eng::Log::Warning("PlayerWeapon on \"" + name() + "\": " + field + " corrected to " + value);
    };
    if (MagCapacity < 0) {
        MagCapacity = 0;
        corrected("MagCapacity", "0");
    }
    // Comes after the MagCapacity check because std::clamp needs an upper bound that is not below
    // 0. A capacity of -5 with 30 bullets ends as 0 and 0.
    if (BulletsInMag < 0 || BulletsInMag > MagCapacity) {
        BulletsInMag = std::clamp(BulletsInMag, 0, MagCapacity);
        corrected("BulletsInMag", std::to_string(BulletsInMag));
    }
    if (BulletsAmount < 0) {
        BulletsAmount = 0;
        corrected("BulletsAmount", "0");
    }
    // The negated test also catches NaN, which a plain "less than 0" would let through.
    if (!(ShootFrequency >= 0)) {
        ShootFrequency = 0;
        corrected("ShootFrequency", "0");
    }
    // The minimum is fitted to the maximum first, and the next block then lifts a maximum that is
    // still too low. Minimum 0.5 with maximum 0.3 becomes 0.3 and 0.3; minimum 0.1 with maximum -1
    // becomes 0 and then 0.
    if (!(MinDeviationAlongY >= 0 && MinDeviationAlongY <= MaxDeviationAlongY)) {
        MinDeviationAlongY =
            eng::Mathf::Clamp(MinDeviationAlongY, 0.0f, eng::Mathf::Max(MaxDeviationAlongY, 0.0f));
        corrected("MinDeviationAlongY", std::to_string(MinDeviationAlongY));
    }
    if (MaxDeviationAlongY < MinDeviationAlongY) {
        MaxDeviationAlongY = MinDeviationAlongY;
        corrected("MaxDeviationAlongY", std::to_string(MaxDeviationAlongY));
    }
}

void PlayerWeapon::Fire(eng::Vector3 point) {
    eng::Transform* scoped = ScopeSettings.WeaponLocalPositionRotation.Get();
    if (_isScoping && scoped) {
        // The kick is added to the aiming pose and not to the current rotation, so quick shots
        // restart from the same tilt and don't pile up.
        transform().SetLocalEulerAngles(scoped->localEulerAngles() + ScopeSettings.WeaponRotationShooting);
        StartRoutine(RecoilReturn());
    }
    // Closes the gun until CanShootNow runs ShootFrequency seconds later; the default 0.14 allows
    // about 7 shots a second. The round is spent before the muzzle and template are checked.
    _canShoot = false;
    Invoke("CanShootNow", ShootFrequency);
    BulletsInMag -= 1;
    if (eng::AudioSource* sound = FireSound.Get()) {
        sound->Stop();
        sound->Play();
    }
    if (eng::ParticleSystem* flash = FireParticleSystem.Get()) {
        flash->Restart();
    }
    eng::Transform* muzzle = BulletPosition.Get();
    if (!muzzle) {
        eng::Log::Error("PlayerWeapon on \"" + name() + "\": BulletPosition is not set, so no bullet leaves");
        return;
    }
    // Turns the muzzle itself, because the bullet created below takes its position and rotation
    // from it.
    if (point.x != 0 || point.y != 0 || point.z != 0)
        muzzle->LookAt(point);
    else
        muzzle->SetEulerAngles(_emptyFireVector);
    if (eng::GameObject* bullet = BulletTemplate.Get())
        eng::Instantiate(*bullet, muzzle->position(), muzzle->rotation());
    else
        eng::Log::Error("PlayerWeapon on \"" + name() + "\": BulletTemplate is not set, so no bullet leaves");
}

void PlayerWeapon::CanShootNow() {
    // The delay of the last shot can run out in the middle of a reload. _canReload is false then,
    // so shooting stays blocked until ReloadFinished.
    if (_canReload)
        _canShoot = true;
}

void PlayerWeapon::Reload() {
    _isReloading = true;
    _canShoot = false;
    _canReload = false;
}

void PlayerWeapon::ReloadFinished() {
    // With a capacity of 30, 12 in the magazine and 10 in reserve, min(18, 10) moves 10, leaving
    // 22 and 0. With 30 in reserve it moves 18, leaving 30 and 12.
    const int moved = std::min(MagCapacity - BulletsInMag, BulletsAmount);
    BulletsInMag += moved;
    BulletsAmount -= moved;
    _canShoot = true;
    _canReload = true;
    _isReloading = false;
}

void PlayerWeapon::ScopeActive() {
    if (!IsFirstPerson())
        return;
    eng::Transform* pose = ScopeSettings.WeaponLocalPositionRotation.Get();
    if (eng::Transform* holder = ScopeSettings.WeaponParent.Get(); holder && pose) {
        // The parent changes first, since the local position and rotation set next are relative to
        // the holder.
        transform().SetParent(holder, false);
        transform().SetLocalPosition(pose->localPosition());
        transform().SetLocalRotation(pose->localRotation());
    }
    if (eng::GameObject* hands = ScopeSettings.Hands.Get())
        hands->SetActive(true);
    _isScoping = true;
}

void PlayerWeapon::ScopeDisactivate() {
    if (!IsFirstPerson())
        return;
    // Without an active scope the weapon keeps its present place, so a stray call cannot move it
    // to the recorded pose; the hands are hidden either way.
    if (_isScoping) {
        transform().SetParent(_startParent.Get(), false);
        transform().SetLocalPosition(_startLocalPosition);
        transform().SetLocalEulerAngles(_startLocalRotation);
    }
    if (eng::GameObject* hands = ScopeSettings.Hands.Get())
        hands->SetActive(false);
    _isScoping = false;
}

void PlayerWeapon::UpdateParent() {
    _startParent = transform().parent();
    _startLocalPosition = transform().localPosition();
    _startLocalRotation = transform().localEulerAngles();
}

// Closes the fraction BackSpeed of the remaining angle each frame, so the speed depends on the
// frame rate. At 0.1, a tilt of 3 degrees goes to 2.7, then 2.43, and takes about 60 frames to
// finish. Leaving the scope ends the loop, so it does not pull at the restored normal pose.
eng::Routine PlayerWeapon::RecoilReturn() {
    while (_isScoping) {
        const eng::Transform* pose = ScopeSettings.WeaponLocalPositionRotation.Get();
        if (!pose)
            co_return;
        // Angles wrap around, and plain subtraction would put 359 and 1 degrees 358 apart. Only x
        // decides when the return is over; the final snap then sets all three angles exactly.
        const float off =
            eng::Mathf::DeltaAngle(transform().localEulerAngles().x, pose->localEulerAngles().x);
        if (eng::Mathf::Abs(off) <= 0.005f) {
            transform().SetLocalEulerAngles(pose->localEulerAngles());
            co_return;
        }
        transform().SetLocalRotation(
            eng::Quaternion::Slerp(transform().localRotation(), pose->localRotation(), BackSpeed));
        co_await eng::NextFrame();
    }
}

}  // namespace Kelvane
