#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "game/enemies/EnemySenses.h"
#include "game/enemies/WaypointBase.h"
#include "game/framework/core/Base.h"
#include "game/framework/events/Event.h"

namespace eng {
class Animator;
class CharacterController;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace Kelvane {

class AbstractGrenade;
class PlayerBehaviour;
class PlayerBullet;

/// What a soldier and a zombie have in common. Each is a body on a character controller, steered
/// by a nav-mesh agent and turned by its own code; it perceives the player by a view cone, a sight
/// line and the player's noise; it runs a machine of seven state objects (idle, patrol, search,
/// chase, attack, death, player died), made on its first frame and kept for its life; and it dies
/// from bullets (through its hit parts), grenades or the player's vehicle. The kinds add their
/// settings, their transition predicates, their animator and their own states.
class EnemyCharacter : public Zorvik::Core::Base {
public:
    /// Debugging views of what the enemy last looked at and of its state.
    class DebugFriend {
    public:
        explicit DebugFriend(const EnemyCharacter& enemy) : character_(&enemy) {}
        eng::Vector3 GetVisionPos() const { return character_->senses.visionPos; }
        eng::Vector3 GetPlayerVisionPos() const { return character_->senses.playerPos; }
        const eng::RaycastHit& GetHitPos() const { return character_->senses.playerRaycastHit; }
        /// Where a sight line would start now: the eyes, or the body's position without eyes.
        eng::Vector3 GetEyesPos() const;
        /// Half-angle of the view cone, degrees.
        float GetFov() const { return character_->GetSight().fov; }
        bool IsAttacking() const;
        /// The name of the current state ("Idle", "Patrol", ...); "" before the first frame.
        std::string_view StateName() const;

    private:
        const EnemyCharacter* character_;
    };

    /// Raised after every bullet that changed the health.
    Zorvik::Event<> onHpChanged{"onHpChanged"};
    /// Raised once, when the enemy dies.
    Zorvik::Event<> onDied{"onDied"};

    float GetHP() const { return hp; }
    /// True until the enemy enters its death state.
    bool IsAlive() const;

    /// Damage from a player bullet through a hit part; ignored once dead.
    void OnBulletHit(PlayerBullet& bullet, float damageMultiplier);
    /// A grenade kills outright.
    void OnGrenadeHit(AbstractGrenade& grenade);
    /// Being hit by a vehicle kills while the player drives one.
    void OnVehicleCollision();

protected:
    /// One state of the machine; changing to the current state does nothing, otherwise the old
    /// state exits and the new one enters.
    class State {
    public:
        virtual ~State() = default;
        virtual void OnEnter() {}
        virtual void OnExit() {}
        virtual void OnUpdate() {}
        virtual std::string_view Name() const = 0;
    };

    /// A kind's state base: a state that knows its owner as that kind (`host`).
    template <class Host>
    class StateOf : public State {
    public:
        explicit StateOf(Host& owner) : host(owner) {}

    protected:
        Host& host;
    };

    // The states both kinds run alike, each mixed into a kind's own state base (EnemyStates.h).
    template <class HostState>
    class IdleStateOf;
    template <class HostState>
    class PatrolStateOf;
    template <class HostState>
    class SearchStateOf;
    template <class HostState>
    class ChaseStateOf;

    /// How the kind sees: the view cone's half-angle in degrees, the eyes the sight line starts at
    /// (the body's position while unset) and the layers it is cast against.
    struct Sight {
        float fov;
        const eng::Ref<eng::Transform>* eyes;
        eng::LayerMask layers;
    };

    EnemyCharacter();
    ~EnemyCharacter() override;

    void Update() override;
    void OnDestroy() override;

    virtual Sight GetSight() const = 0;
    virtual const std::vector<WaypointBase>& GetWaypoints() const = 0;
    /// Beyond this distance a chase is given up and a search may end.
    virtual float GetDetectionRadius() const = 0;
    /// Moved to each bullet's impact and replayed; null when there is none.
    virtual eng::ParticleSystem* GetBloodEffect() const = 0;
    virtual bool CanChangeStateToSearch() = 0;
    virtual bool CanChangeStateToChase() = 0;
    virtual bool CanChangeStateToAttack() = 0;

    /// First frame: finds the controller, the animator and the agent on this object and the player;
    /// the enemy turns itself and its controller carries it, so root motion, the agent's braking and
    /// the agent's own moving are off.
    void FindBody();
    /// Enters patrol with waypoints, else idle (the states must exist).
    void InitializeStartState();
    /// What came before the first frame: bullets that killed, or the player's death once heard.
    void CatchUpOnFirstFrame();
    void ChangeState(State* next);
    void LookAtLerp(eng::Vector3 point, float lerp);
    void StopNavMeshAgent();
    void ResumeNavMeshAgent();
    /// The player's position; the enemy's own without a player.
    eng::Vector3 PlayerPosition() const;
    float GetDistanceToPlayer() const;
    bool HasWaypoints() const { return !GetWaypoints().empty(); }
    bool IsPlayerNoticedByRaycast();
    bool IsPlayerNoiseDetected() const;
    bool IsPlayerInFieldOfView();
    /// In view or heard, and in sight: the start of both the chase and the attack predicates.
    bool IsPlayerNoticed() {
        return (IsPlayerInFieldOfView() || IsPlayerNoiseDetected()) && IsPlayerNoticedByRaycast();
    }
    void UpdateGravity();
    void OnPlayerDied();
    /// Death: the body stops colliding and steering.
    void DisableBody();
    /// Death: the blood effect goes when it has played, the corpse after `dieTime` seconds.
    void RemoveCorpseAfter(float dieTime);

    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> navmeshAgent;
    eng::Ref<PlayerBehaviour> player;
    State* currentState = nullptr;
    std::unique_ptr<State> idleState;
    std::unique_ptr<State> patrolState;
    std::unique_ptr<State> searchState;
    std::unique_ptr<State> chaseState;
    std::unique_ptr<State> attackState;
    std::unique_ptr<State> deathState;
    std::unique_ptr<State> playerDiedState;
    float hp = 100;
    // The player died before this enemy's first frame: it starts standing still.
    bool playerDiedBeforeStart_ = false;
    EnemySenses senses;
};

}  // namespace Kelvane
