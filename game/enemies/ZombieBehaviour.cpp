#include "game/enemies/ZombieBehaviour.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyMotion.h"
#include "game/enemies/ZombieBehaviourStates.h"
#include "game/framework/events/Events.h"
#include "game/player/Layers.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerBullet.h"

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

bool ZombieBehaviour::IsAlive() const {
    return !currentState || currentState != deathState.get();
}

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
    animator = GetComponent<eng::Animator>();
    characterController = GetComponent<eng::CharacterController>();
    navmeshAgent = GetComponent<eng::NavMeshAgent>();
    player = PlayerBehaviour::GetInstance();
    if (auto* a = animator.Get())
        a->SetApplyRootMotion(false);
    if (auto* agent = navmeshAgent.Get()) {
        agent->SetAutoBraking(false);
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
    InitializeStartState();
    Events::ZombieCreated.Call(this);
    if (hp <= 0)
        ChangeState(deathState.get());
    else if (playerDiedBeforeStart_)
        ChangeState(playerDiedState.get());
}

void ZombieBehaviour::Update() {
    currentState->OnUpdate();
    if (auto* agent = navmeshAgent.Get(); agent && characterController)
        EnemyMotion::FollowNavMeshAgent(*agent, *characterController);
    UpdateGravity();
}

void ZombieBehaviour::OnDestroy() {
    Events::PlayerDied -= {this, &ZombieBehaviour::OnPlayerDied};
}

void ZombieBehaviour::OnValidate() {
    if (playerDetectionRadius < 0)
        playerDetectionRadius = 0;
    if (dieTime < 0)
        dieTime = 0;
}

void ZombieBehaviour::InitializeStartState() {
    currentState = HasWaypoints() ? static_cast<ZombieBehaviourState*>(patrolState.get()) : idleState.get();
    currentState->OnEnter();
}

void ZombieBehaviour::ChangeState(ZombieBehaviourState* next) {
    if (next == currentState)
        return;
    currentState->OnExit();
    currentState = next;
    currentState->OnEnter();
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

void ZombieBehaviour::LookAtLerp(eng::Vector3 point) {
    EnemyMotion::LookAtLerp(transform(), point, 5);
}

void ZombieBehaviour::StopNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::StopNavMeshAgent(*agent);
}

void ZombieBehaviour::ResumeNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::ResumeNavMeshAgent(*agent);
}

void ZombieBehaviour::SetAnimatorBool(int id, bool value) {
    if (auto* a = animator.Get())
        a->SetBool(id, value);
}

eng::Vector3 ZombieBehaviour::PlayerPosition() const {
    const PlayerBehaviour* p = player.Get();
    return p ? p->GetPosition() : GetPosition();
}

float ZombieBehaviour::GetDistanceToPlayer() const {
    const PlayerBehaviour* p = player.Get();
    return p ? eng::Vector3::Distance(GetPosition(), p->GetPosition()) : std::numeric_limits<float>::infinity();
}

// Without a player (a scene started without one) nothing is ever perceived.
bool ZombieBehaviour::IsPlayerInFieldOfView() {
    const PlayerBehaviour* p = player.Get();
    return p && senses.IsPlayerInFieldOfView(*p, transform(), fov);
}

bool ZombieBehaviour::IsPlayerNoticedByRaycast() {
    const PlayerBehaviour* p = player.Get();
    const eng::Transform* eyes = visionPosition.Get();
    return p && senses.IsPlayerNoticedByRaycast(*p, eyes ? eyes->position() : GetPosition(), visionLayers);
}

bool ZombieBehaviour::IsPlayerNoiseDetected() const {
    const PlayerBehaviour* p = player.Get();
    return p && EnemySenses::IsPlayerNoiseDetected(*p, GetPosition());
}

bool ZombieBehaviour::CanChangeStateToSearch() {
    return !IsPlayerNoticedByRaycast() && IsPlayerNoiseDetected();
}

bool ZombieBehaviour::CanChangeStateToChase() {
    return (IsPlayerInFieldOfView() || IsPlayerNoiseDetected()) && IsPlayerNoticedByRaycast() &&
           GetDistanceToPlayer() >= OuterAttackRadius && GetDistanceToPlayer() <= playerDetectionRadius;
}

bool ZombieBehaviour::CanChangeStateToAttack() {
    return (IsPlayerInFieldOfView() || IsPlayerNoiseDetected()) && IsPlayerNoticedByRaycast() &&
           GetDistanceToPlayer() <= InnerAttackRadius;
}

void ZombieBehaviour::UpdateGravity() {
    if (auto* controller = characterController.Get())
        EnemyMotion::UpdateGravity(*controller);
}

void ZombieBehaviour::OnBulletHit(PlayerBullet& bullet, float damageMultiplier) {
    if (!IsAlive())
        return;
    hp -= bullet.damage * damageMultiplier;
    onHpChanged.Call();
    if (eng::ParticleSystem* blood = bloodEffect.Get()) {
        blood->transform().SetPosition(bullet.transform().position());
        blood->Restart();
    }
    if (hp <= 0 && deathState)
        ChangeState(deathState.get());
}

void ZombieBehaviour::OnGrenadeHit(AbstractGrenade&) {
    if (deathState)
        ChangeState(deathState.get());
}

void ZombieBehaviour::OnVehicleCollision() {
    const PlayerBehaviour* p = PlayerBehaviour::GetInstance();
    if (deathState && p && p->IsDrivingVehicle())
        ChangeState(deathState.get());
}

void ZombieBehaviour::OnPlayerDied() {
    if (!currentState) {
        playerDiedBeforeStart_ = true;
        return;
    }
    if (IsAlive())
        ChangeState(playerDiedState.get());
}

bool ZombieBehaviour::ZombieBehaviourDebugFriend::IsAttacking() const {
    return zombie_->currentState && zombie_->currentState == zombie_->attackState.get();
}

std::string_view ZombieBehaviour::ZombieBehaviourDebugFriend::StateName() const {
    return zombie_->currentState ? zombie_->currentState->Name() : std::string_view{};
}

}  // namespace Kelvane
