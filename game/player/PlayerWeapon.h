#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

/// A gun the player carries: its magazine and reserve, its rate of fire, the bullets it makes at its
/// muzzle, the camera kick its shots ask for, and, for a first-person weapon, the pose it takes in
/// front of the camera while aiming.
class PlayerWeapon : public Zorvik::Core::Base {
public:
    struct WeaponScopeSettings {
        bool IsAimingAvailable = true;
        /// Camera field of view while aiming.
        float FieldOfView = 50;
        /// Euler degrees added to the player's spine while aiming.
        eng::Vector3 PlayerSpineRotation;
        /// Its local position is the camera container's place while aiming.
        eng::Ref<eng::Transform> CameraPosition;
        /// Aiming moves the weapon into a first-person pose.
        bool IsFPS = true;
        /// Local Euler kick added per shot in the first-person pose.
        eng::Vector3 WeaponRotationShooting{-3, 0, 0};
        /// First-person hands, shown only in that pose; may be empty.
        eng::Ref<eng::GameObject> Hands;
        /// The weapon's holder in the first-person pose.
        eng::Ref<eng::Transform> WeaponParent;
        /// Its local position and rotation are the first-person pose.
        eng::Ref<eng::Transform> WeaponLocalPositionRotation;

        static void Reflect(eng::reflect::RecordBuilder<WeaponScopeSettings>& r);
    };

    /// Copied for every shot; carries a PlayerBullet.
    eng::Ref<eng::GameObject> BulletTemplate;
    /// The muzzle: where new bullets start and which way they face.
    eng::Ref<eng::Transform> BulletPosition;
    int MagCapacity = 30;
    int BulletsInMag = 30;
    int BulletsAmount = 30;
    /// Seconds between shots.
    float ShootFrequency = 0.14f;
    /// Bounds of the camera's vertical kick per shot, and its horizontal kick.
    float MinDeviationAlongY = 0.1f;
    float MaxDeviationAlongY = 0.3f;
    float DeviationAlongX = 0.1f;
    float CameraShakeForce = 3;
    eng::Ref<eng::AudioSource> FireSound;
    eng::Ref<eng::ParticleSystem> FireParticleSystem;
    /// Where the player's left hand holds the weapon.
    eng::Ref<eng::Transform> LeftHandIk;
    WeaponScopeSettings ScopeSettings;
    /// Per-frame interpolation factor of the recoil's return in the first-person pose.
    float BackSpeed = 0.1f;

    bool CanShoot() const { return _canShoot && BulletsInMag > 0; }
    bool CanReload() const { return _canReload && BulletsInMag != MagCapacity && BulletsAmount > 0; }
    bool IsReloading() const { return _isReloading; }

    /// One shot towards `point` (a world position; the zero vector fires straight up). Callers check
    /// CanShoot first.
    void Fire(eng::Vector3 point);
    /// Blocks shots and reloads until ReloadFinished.
    void Reload();
    /// Moves what the magazine lacks, as far as the reserve holds it, from reserve to magazine.
    void ReloadFinished();
    /// First-person weapons move into their aiming pose; others aim through the camera alone.
    void ScopeActive();
    void ScopeDisactivate();
    /// Takes the current parent and local pose as the weapon's normal pose.
    void UpdateParent();
    /// The end of the rate delay, called by name.
    void CanShootNow();

    static void Reflect(eng::TypeBuilder<PlayerWeapon>& type);

protected:
    void Start() override;
    void OnValidate() override;

private:
    bool IsFirstPerson() const { return ScopeSettings.IsAimingAvailable && ScopeSettings.IsFPS; }
    eng::Routine RecoilReturn();

    eng::Ref<eng::Transform> _startParent;
    eng::Vector3 _startLocalPosition;
    eng::Vector3 _startLocalRotation;
    bool _canShoot = true;
    bool _canReload = true;
    bool _isReloading = false;
    bool _isScoping = false;
    eng::Vector3 _emptyFireVector{-90, 0, 0};
};

}  // namespace Kelvane
