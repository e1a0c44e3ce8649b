#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyAIBehaviour.h"
#include "game/enemies/EnemyAnimationParameters.h"
#include "game/enemies/EnemyDeathSettings.h"
#include "game/enemies/EnemyPatrollingSettings.h"
#include "game/enemies/EnemySenses.h"
#include "game/enemies/EnemySettingsIK.h"
#include "game/enemies/EnemyVisionSettings.h"
#include "game/enemies/EnemyWeaponSettings.h"
#include "game/framework/core/Base.h"
#include "game/framework/events/Event.h"

namespace eng {
class Animator;
class CharacterController;
class NavMeshAgent;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

class AbstractGrenade;
class PlayerBehaviour;
class PlayerBullet;

/// The armed soldier. It stands guard or walks its waypoints, notices the player by sight (a view
/// cone and a sight line) and by the player's noise, searches where it heard the player, chases a
/// player it sees, shoots from range (the aim point frozen shortly before each shot, optionally
/// sidestepping) and dies from bullets, grenades or being run over. Seven state objects, made on
/// the first frame and kept for the soldier's life, hold the behaviour.
class EnemyBehaviour : public Zorvik::Core::Base {
public:
    /// Debugging views of the soldier's private state.
    class EnemyBehaviourDebugFriend {
    public:
        explicit EnemyBehaviourDebugFriend(const EnemyBehaviour& enemy) : enemy_(&enemy) {}
        eng::Vector3 GetVisionPos() const { return enemy_->senses.visionPos; }
        eng::Vector3 GetPlayerVisionPos() const { return enemy_->senses.playerPos; }
        const eng::RaycastHit& GetHitPos() const { return enemy_->senses.playerRaycastHit; }
        bool IsAttacking() const;
        /// The name of the current state ("Idle", "Patrol", ...); "" before the first frame.
        std::string_view StateName() const;
        /// The point the soldier aims at while attacking.
        eng::Vector3 AimPoint() const { return enemy_->spineIKLookAt; }

    private:
        const EnemyBehaviour* enemy_;
    };

    static constexpr float MaxRunSpeed = 5;
    static constexpr float MaxRunAcceleration = 20;
    static constexpr std::string_view forwardAnimParamSequenceID = "f";
    static constexpr std::string_view strafeAnimParamSequenceID = "s";

    EnemyVisionSettings VisionSettings;
    EnemyPatrollingSettings PatrollingSettings;
    EnemyWeaponSettings WeaponSettings;
    EnemyDeathSettings DeathSettings;
    EnemyAIBehaviour AI_Behaviour;
    EnemySettingsIK SettingsIK;
    EnemyAnimationParameters AnimatorParameters;
    /// The player must be at most this far for an attack to start.
    float InnerAttackRadius = 35;
    /// An attacking soldier starts chasing only when the player is at least this far.
    float OuterAttackRadius = 40;
    /// Beyond this the player is out of reach of search and chase.
    float MaxPlayerDetectionRadius = 150;
    /// Moved to each bullet's impact and replayed; may be empty.
    eng::Ref<eng::ParticleSystem> BloodEffect;

    /// Raised after every bullet that changed the health.
    Zorvik::Event<> onHpChanged{"onHpChanged"};
    /// Raised once, when the soldier dies.
    Zorvik::Event<> onDied{"onDied"};

    EnemyBehaviour();
    ~EnemyBehaviour() override;

    float GetHP() const { return hp; }
    /// True until the soldier enters its death state.
    bool IsAlive() const;

    /// Damage from a player bullet through a hit part; ignored once dead.
    void OnBulletHit(PlayerBullet& bullet, float damageMultiplier);
    /// A grenade kills outright.
    void OnGrenadeHit(AbstractGrenade& grenade);
    /// Being hit by a vehicle kills while the player drives one.
    void OnVehicleCollision();

    static void Reflect(eng::TypeBuilder<EnemyBehaviour>& type);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    class EnemyBehaviourState;
    class IdleState;
    class PatrolState;
    class SearchState;
    class ChaseState;
    class AttackState;
    class StrafeAttackState;
    class DeathState;
    class PlayerDiedState;

    void InitializeStartState();
    void ChangeState(EnemyBehaviourState* next);
    void LookAtLerp(eng::Vector3 point, float lerp);
    void SetForwardAnimatorParameter(float value);
    void SetStrafeAnimatorParameter(float value);
    void BlendAnimatorFloat(const std::string& parameter, std::string_view sequenceId, float value);
    void StopNavMeshAgent();
    void ResumeNavMeshAgent();
    float GetDistanceToPlayer() const;
    bool HasWaypoints() const { return !PatrollingSettings.Waypoints.empty(); }
    bool IsPlayerNoticedByRaycast();
    bool IsPlayerNoiseDetected() const;
    bool IsPlayerInFieldOfView();
    bool CanChangeStateToSearch();
    bool CanChangeStateToChase();
    bool CanChangeStateToAttack();
    void UpdateGravity();
    void UpdateSpineIK();
    void OnPlayerDied();
    void SetBodiesKinematic(bool kinematic);
    eng::Vector3 PlayerPosition() const;

    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> navmeshAgent;
    eng::Ref<PlayerBehaviour> player;
    EnemyBehaviourState* currentState = nullptr;
    std::unique_ptr<IdleState> idleState;
    std::unique_ptr<PatrolState> patrolState;
    std::unique_ptr<SearchState> searchState;
    std::unique_ptr<ChaseState> chaseState;
    std::unique_ptr<AttackState> attackState;
    std::unique_ptr<DeathState> deathState;
    std::unique_ptr<PlayerDiedState> playerDiedState;
    float hp = 100;
    bool updateSpineIK = false;
    eng::Vector3 spineIKLookAt;
    EnemySenses senses;
};

}  // namespace Kelvane
