#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemySenses.h"
#include "game/enemies/WaypointBase.h"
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

/// The melee enemy. It perceives the player like a soldier, walks its waypoints or stands idle, runs
/// to where it heard the player, chases a player it sees and strikes at arm's length: the blow
/// lands when the attack animation calls OnAttack. Its animator takes three booleans ("Walk",
/// "Run", "Attack") and the trigger "Death".
class ZombieBehaviour : public Zorvik::Core::Base {
public:
    using Waypoint = WaypointBase;

    /// Debugging views of the zombie's private state.
    class ZombieBehaviourDebugFriend {
    public:
        explicit ZombieBehaviourDebugFriend(const ZombieBehaviour& zombie) : zombie_(&zombie) {}
        eng::Vector3 GetVisionPos() const { return zombie_->senses.visionPos; }
        eng::Vector3 GetPlayerVisionPos() const { return zombie_->senses.playerPos; }
        const eng::RaycastHit& GetHitPos() const { return zombie_->senses.playerRaycastHit; }
        bool IsAttacking() const;
        /// The name of the current state ("Idle", "Patrol", ...); "" before the first frame.
        std::string_view StateName() const;

    private:
        const ZombieBehaviour* zombie_;
    };

    static constexpr float MaxWalkSpeed = 2;
    static constexpr float MaxRunSpeed = 3;
    static constexpr float InnerAttackRadius = 1;
    static constexpr float OuterAttackRadius = 2;
    static const int WalkHash;
    static const int RunHash;
    static const int AttackHash;
    static const int DeathHash;

    /// Half-angle of the view cone, degrees.
    float fov = 60;
    /// Beyond this the player cannot be chased and a search ends.
    float playerDetectionRadius = 75;
    /// The eyes: the sight line starts here.
    eng::Ref<eng::Transform> visionPosition;
    eng::LayerMask visionLayers{1};
    /// Health the player loses per blow.
    float damage = 5;
    float AttackSphereRadius = 0.3f;
    /// Centre of the blow's sphere in the zombie's frame (turned with it, not scaled).
    eng::Vector3 AttackSphereOffset{0, 1, 1};
    std::vector<Waypoint> waypoints;
    eng::Ref<eng::ParticleSystem> bloodEffect;
    /// Seconds the corpse stays.
    float dieTime = 20;

    Zorvik::Event<> onHpChanged{"onHpChanged"};
    Zorvik::Event<> onDied{"onDied"};

    ZombieBehaviour();
    ~ZombieBehaviour() override;

    float GetHP() const { return hp; }
    bool IsAlive() const;

    void OnBulletHit(PlayerBullet& bullet, float damageMultiplier);
    void OnGrenadeHit(AbstractGrenade& grenade);
    void OnVehicleCollision();

    static void Reflect(eng::TypeBuilder<ZombieBehaviour>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    class ZombieBehaviourState;
    class IdleState;
    class PatrolState;
    class SearchState;
    class ChaseState;
    class AttackState;
    class DeathState;
    class PlayerDiedState;

    /// The blow, called by the attack animation at the moment of impact.
    void OnAttack();
    void InitializeStartState();
    void ChangeState(ZombieBehaviourState* next);
    void LookAtLerp(eng::Vector3 point);
    void StopNavMeshAgent();
    void ResumeNavMeshAgent();
    float GetDistanceToPlayer() const;
    bool HasWaypoints() const { return !waypoints.empty(); }
    bool IsPlayerNoticedByRaycast();
    bool IsPlayerNoiseDetected() const;
    bool IsPlayerInFieldOfView();
    bool CanChangeStateToSearch();
    bool CanChangeStateToChase();
    bool CanChangeStateToAttack();
    void UpdateGravity();
    void OnPlayerDied();
    void SetAnimatorBool(int id, bool value);
    eng::Vector3 PlayerPosition() const;

    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> navmeshAgent;
    eng::Ref<PlayerBehaviour> player;
    ZombieBehaviourState* currentState = nullptr;
    std::unique_ptr<IdleState> idleState;
    std::unique_ptr<PatrolState> patrolState;
    std::unique_ptr<SearchState> searchState;
    std::unique_ptr<ChaseState> chaseState;
    std::unique_ptr<AttackState> attackState;
    std::unique_ptr<DeathState> deathState;
    std::unique_ptr<PlayerDiedState> playerDiedState;
    float hp = 100;
    // The player died before this zombie's first frame: it starts standing still.
    bool playerDiedBeforeStart_ = false;
    EnemySenses senses;
};

}  // namespace Kelvane
