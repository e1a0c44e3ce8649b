#include "game/enemies/ZombieBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ZombieBehaviourStates.h"
#include "game/framework/events/Events.h"
#include "game/player/Layers.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using Zorvik::Events;

const int ZombieBehaviour::WalkHash = eng::Animator::StringToHash("Walk");
const int ZombieBehaviour::RunHash = eng::Animator::StringToHash("Run");
const int ZombieBehaviour::AttackHash = eng::Animator::StringToHash("Attack");
const int ZombieBehaviour::DeathHash = eng::Animator::StringToHash("Death");

void ZombieBehaviour::Reflect(eng::TypeBuilder<ZombieBehaviour>& type) {
    type.Field<&ZombieBehaviour::fov>("fov")
        .Field<&ZombieBehaviour::playerDetectionRadius>("playerDetectionRadius")
        .Field<&ZombieBehaviour::visionPosition>("visionPosition")
        .Field<&ZombieBehaviour::visionLayers>("visionLayers")
        .Field<&ZombieBehaviour::damage>("damage")
        .Field<&ZombieBehaviour::AttackSphereRadius>("AttackSphereRadius")
        .Field<&ZombieBehaviour::AttackSphereOffset>("AttackSphereOffset")
        .Field<&ZombieBehaviour::waypoints>("waypoints")
        .Field<&ZombieBehaviour::bloodEffect>("bloodEffect")
        .Field<&ZombieBehaviour::dieTime>("dieTime")
        .Op<&ZombieBehaviour::OnAttack>("OnAttack");
}

ZombieBehaviour::ZombieBehaviour() = default;
ZombieBehaviour::~ZombieBehaviour() = default;

void ZombieBehaviour::Awake() {
    Events::PlayerDied += {this, &ZombieBehaviour::OnPlayerDied};
}

void ZombieBehaviour::Start() {
    idleState = std::make_unique<IdleState>(*this);
    patrolState = std::make_unique<PatrolState>(*this);
    searchState = std::make_unique<SearchState>(*this);
    chaseState = std::make_unique<ChaseState>(*this);
    attackState = std::make_unique<AttackState>(*this);
    deathState = std::make_unique<DeathState>(*this);
    playerDiedState = std::make_unique<PlayerDiedState>(*this);
    FindBody();
    InitializeStartState();
    Events::ZombieCreated.Call(this);
    CatchUpOnFirstFrame();
}

void ZombieBehaviour::OnValidate() {
    if (playerDetectionRadius < 0)
        playerDetectionRadius = 0;
    if (dieTime < 0)
        dieTime = 0;
}

void ZombieBehaviour::OnAttack() {
    // The attack clip still has weight while it fades into the death clip; a dead zombie strikes nobody.
    if (!IsAlive())
        return;
    const eng::Vector3 centre = GetPosition() + GetRotation() * AttackSphereOffset;
    const eng::LayerMask players(1u << eng::Layers::NameToLayer(Layers::Player));
    const auto& touched = eng::Physics::OverlapSphere(centre, AttackSphereRadius, players);
    if (touched.empty())
        return;
    if (PlayerBehaviour* target = touched.front()->gameObject().GetComponent<PlayerBehaviour>())
        target->OnZombieHit(*this);
}

void ZombieBehaviour::SetAnimatorBool(int id, bool value) {
    if (auto* a = animator.Get())
        a->SetBool(id, value);
}

bool ZombieBehaviour::CanChangeStateToSearch() {
    return !IsPlayerNoticedByRaycast() && IsPlayerNoiseDetected();
}

bool ZombieBehaviour::CanChangeStateToChase() {
    return IsPlayerNoticed() && GetDistanceToPlayer() >= OuterAttackRadius &&
           GetDistanceToPlayer() <= playerDetectionRadius;
}

bool ZombieBehaviour::CanChangeStateToAttack() {
    return IsPlayerNoticed() && GetDistanceToPlayer() <= InnerAttackRadius;
}

eng::ParticleSystem* ZombieBehaviour::GetBloodEffect() const {
    return bloodEffect.Get();
}

}  // namespace Kelvane
