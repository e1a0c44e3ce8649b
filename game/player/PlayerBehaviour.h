#pragma once

#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"
#include "game/player/PlayerAnimationParameters.h"
#include "game/player/PlayerCrouchSettings.h"
#include "game/player/PlayerGrenadeSettings.h"
#include "game/player/PlayerMovementSettings.h"
#include "game/player/PlayerSettingsIK.h"
#include "game/player/PlayerSounds.h"
#include "game/player/PlayerWeaponSettings.h"

namespace eng {
class Animator;
class CharacterController;
class Collider;
}  // namespace eng

namespace Kelvane {

class AbstractGrenade;
class EnemyBullet;
class PlayerWeapon;
class Vehicle;
class ZombieBehaviour;

/// The one player character of a play scene: turns the input store and the request events into
/// movement of its character controller, drives its animator, keeps its health, dies, carries up to
/// MaxWeaponCount weapons (one in hand) and exposes its state to camera, enemies, HUD and vehicles.
class PlayerBehaviour : public Zorvik::Core::Base {
public:
    /// Picks the weapon chosen in the menu (SaveLoad::WeaponTag) for a player about to play.
    class SelectMenuWeaponUtil {
    public:
        explicit SelectMenuWeaponUtil(PlayerBehaviour& player) : player(&player) {}
        /// Takes the first slot whose weapon carries the saved tag into the hand, unless it is the
        /// weapon in hand already; nothing happens without a saved tag or a match.
        void SelectMenuWeapon();

        PlayerBehaviour* player;
    };

    static constexpr float MaxHP = 100;

    bool IsAiming() const { return _isAiming; }
    PlayerWeaponSettings weaponSettings;
    PlayerGrenadeSettings grenadeSettings;
    PlayerSounds sounds;
    PlayerSettingsIK IkSettings;
    PlayerCrouchSettings crouchSettings;
    PlayerMovementSettings movementSettings;
    PlayerAnimationParameters animationsParameters;
    int MaxWeaponCount = 8;

    /// The last player created; empty once it is destroyed.
    static PlayerBehaviour* GetInstance() { return instance.Get(); }
    static inline eng::Ref<PlayerBehaviour> instance;

    bool IsAlive() const { return _isAlive; }
    bool IsThrowingGrenade() const { return _isThrowingGrenade; }
    bool IsRunning() const { return _isRunning; }
    bool IsCrouching() const { return _isCrouching; }
    /// Set and cleared by the jump animation.
    bool IsJumping() const { return _isJumping; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsDrivingVehicle() const { return _isDrivingVehicle; }
    void SetIsDrivingVehicle(bool driving) { _isDrivingVehicle = driving; }
    Vehicle* DrivingVehicle() const;
    void SetDrivingVehicle(Vehicle* vehicle);
    bool IsFire() const { return _isFire; }
    bool IsReloading() const { return _isReloading; }
    bool IsSwapingWeapon() const { return _isSwapingWeapon; }
    bool IsUnarmedMode() const { return _isUnarmedMode; }
    /// Where the aim ray from the screen's centre meets the shooting layers (else the look-at point).
    eng::Vector3 FirePoint() const { return _firePoint; }
    /// What the aim ray hit; null when it hit nothing.
    eng::Transform* FireHitObject() const { return _fireHitObject.Get(); }
    /// The slot of the weapon in hand, or -1.
    int CurrentWeaponIndex() const { return _currentWeaponIndex; }
    PlayerWeapon* CurrentWeaponBehaviour() const { return weaponSettings.CurrentWeapon.Get(); }
    void SetCurrentWeaponBehaviour(PlayerWeapon* weapon) { weaponSettings.CurrentWeapon = weapon; }

    /// How far the player can be heard (used by the zombies' hearing).
    float Noise() const;
    float GetMaxHP() const { return MaxHP; }
    float GetCurrentHP() const { return hp; }

    /// Damage entry points: none of them checks whether the player is still alive.
    void OnBulletHit(EnemyBullet& bullet);
    void OnZombieHit(ZombieBehaviour& zombie);
    /// Kills the player when the grenade is less than 2 units away; a grenade never hurts otherwise.
    void OnGrenadeHit(AbstractGrenade& grenade);
    void IncreaseHP(float deltaHP) { AddDeltaHP(deltaHP); }
    void DecreaseHP(float damage) { AddDeltaHP(-damage); }
    void Die();

    /// Whether some slot is empty.
    bool CanPickUpWeapon() const;
    /// Puts the weapon into the first empty slot and takes it into the hand; callers make sure a
    /// slot is free.
    void PickUpWeapon(PlayerWeapon& newWeapon);

    /// The velocity a grenade leaves the hand with: the main camera's forward × 10, plus 7 up.
    eng::Vector3 GetGreandeVelocity() const;

    static void Reflect(eng::TypeBuilder<PlayerBehaviour>& type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnValidate() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void AddDeltaHP(float deltaHP);
    void Subscribe();
    void Unsubscribe();

    // Movement, one step each of the frame.
    void UpdateGroundCheck();
    void UpdateWalk();
    void UpdateRun();
    void UpdateGravity();
    void UpdateMovement();
    void Crouch();
    void Stand();
    eng::Routine JumpImpulse();
    void UpdateSpineAiming();

    // Request and event handlers.
    void OnJumpRequested();
    void OnCrouchRequested();
    void OnFireRequested();
    void OnReloadRequested();
    void OnSwapWeaponRequested(int weaponIndex);
    void OnDropWeaponRequested(int weaponIndex);
    void OnGrenadeStartThrowRequest();
    void OnGrenadeFinishThrowRequest();
    void OnAimActivateRequested();
    void OnPlayerGetInVehicle();
    void OnPlayerGetOutVehicle();

    // Weapons.
    void InitializeWeapon();
    void SetCurrentWeapon(int weaponIndex);
    void SetCurrentWeaponUtiliy(int weaponIndex);
    void HideCurrentWeapon();
    void ChangeWeaponUtility(bool hideWeapon);
    void Fire();
    void Reload();
    void DropWeapon(int dropWeaponIndex);
    void ActivateAiming();
    void DeactivateAiming();
    void UpdateFirePoint();
    eng::Routine UpdateIsFire();
    PlayerWeapon* SlotWeapon(int weaponIndex) const;

    // Animation callbacks, called by name from the character's clips.
    void StartJumping() { _isJumping = true; }
    void FinishedJumping() { _isJumping = false; }
    void LandSound();
    void StartChangingWeapon() { _isSwapingWeapon = true; }
    void UnequipEvent();
    void FinishChangingWeapon() { _isSwapingWeapon = false; }
    void FinishedReloading();
    void GrenadeStartFlying();
    void GrenadeThrown() { _isThrowingGrenade = false; }

    // Grenades.
    void GrenadeStartThrow();
    void GrenadeFinishThrow();

    void SetAnimatorFloat(const std::string& name, float value);
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorInt(const std::string& name, int value);
    void SetAnimatorTrigger(const std::string& name);

    bool _isAiming = false;
    eng::Ref<eng::CharacterController> _characterController;
    eng::Ref<eng::Animator> _animator;
    bool _isAlive = true;
    bool _isThrowingGrenade = false;
    eng::Ref<eng::GameObject> _currentGrenade;
    float hp = MaxHP;
    bool _isRunning = false;
    bool _isCrouching = false;
    bool _isJumping = false;
    bool _isGrounded = false;
    float _characterControllerInitialHeight = 0;
    eng::Vector3 _characterControllerInitialCenter;
    float _forward = 0;
    float _strafe = 0;
    static constexpr float _movementLerpSpeed = 15;
    bool _resetGravity = false;
    float _gravity = 0;
    static constexpr float _gravityModifier = 9.81f;
    static constexpr float _baseGravity = 50;
    static constexpr float _resetGravityValue = 1.2f;
    bool _jumpingTriggered = false;
    bool _isDrivingVehicle = false;
    eng::Ref<Vehicle> _drivingVehicle;
    bool _isFire = false;
    bool _isReloading = false;
    bool _isSwapingWeapon = false;
    bool _isUnarmedMode = false;
    eng::Vector3 _firePoint;
    eng::Ref<eng::Transform> _fireHitObject;
    int _currentWeaponIndex = -1;
    eng::RoutineHandle fireRoutine;
};

}  // namespace Kelvane
