#include "game/enemies/EnemyCharacter.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyMotion.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerBullet.h"

namespace Kelvane {

using Zorvik::Events;

EnemyCharacter::EnemyCharacter() = default;
EnemyCharacter::~EnemyCharacter() = default;

bool EnemyCharacter::IsAlive() const {
    return !currentState || currentState != deathState.get();
}

void EnemyCharacter::FindBody() {
    characterController = GetComponent<eng::CharacterController>();
    animator = GetComponent<eng::Animator>();
    navmeshAgent = GetComponent<eng::NavMeshAgent>();
    player = PlayerBehaviour::GetInstance();
    if (auto* a = animator.Get())
        a->SetApplyRootMotion(false);
    if (auto* agent = navmeshAgent.Get()) {
        agent->SetAutoBraking(false);
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
}

void EnemyCharacter::InitializeStartState() {
    currentState = HasWaypoints() ? patrolState.get() : idleState.get();
    currentState->OnEnter();
}

void EnemyCharacter::CatchUpOnFirstFrame() {
    if (hp <= 0)
        ChangeState(deathState.get());
    else if (playerDiedBeforeStart_)
        ChangeState(playerDiedState.get());
}

void EnemyCharacter::Update() {
    currentState->OnUpdate();
    if (auto* agent = navmeshAgent.Get(); agent && characterController)
        EnemyMotion::FollowNavMeshAgent(*agent, *characterController);
    UpdateGravity();
}

void EnemyCharacter::OnDestroy() {
    Events::PlayerDied -= {this, &EnemyCharacter::OnPlayerDied};
}

void EnemyCharacter::ChangeState(State* next) {
    if (next == currentState)
        return;
    currentState->OnExit();
    currentState = next;
    currentState->OnEnter();
}

void EnemyCharacter::LookAtLerp(eng::Vector3 point, float lerp) {
    EnemyMotion::LookAtLerp(transform(), point, lerp);
}

void EnemyCharacter::StopNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::StopNavMeshAgent(*agent);
}

void EnemyCharacter::ResumeNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::ResumeNavMeshAgent(*agent);
}

eng::Vector3 EnemyCharacter::PlayerPosition() const {
    const PlayerBehaviour* p = player.Get();
    return p ? p->GetPosition() : GetPosition();
}

float EnemyCharacter::GetDistanceToPlayer() const {
    const PlayerBehaviour* p = player.Get();
    return p ? eng::Vector3::Distance(GetPosition(), p->GetPosition())
             : std::numeric_limits<float>::infinity();
}

// Without a player (a scene started without one) nothing is ever perceived.
bool EnemyCharacter::IsPlayerInFieldOfView() {
    const PlayerBehaviour* p = player.Get();
    return p && senses.IsPlayerInFieldOfView(*p, transform(), GetSight().fov);
}

bool EnemyCharacter::IsPlayerNoticedByRaycast() {
    const PlayerBehaviour* p = player.Get();
    if (!p)
        return false;
    const Sight sight = GetSight();
    return senses.IsPlayerNoticedByRaycast(*p, *sight.eyes, transform(), sight.layers);
}

bool EnemyCharacter::IsPlayerNoiseDetected() const {
    const PlayerBehaviour* p = player.Get();
    return p && EnemySenses::IsPlayerNoiseDetected(*p, GetPosition());
}

void EnemyCharacter::UpdateGravity() {
    if (auto* controller = characterController.Get())
        EnemyMotion::UpdateGravity(*controller);
}

// A hit before the first frame finds no states yet; the enemy is alive and takes it.
void EnemyCharacter::OnBulletHit(PlayerBullet& bullet, float damageMultiplier) {
    if (!IsAlive())
        return;
    hp -= bullet.damage * damageMultiplier;
    onHpChanged.Call();
    if (eng::ParticleSystem* blood = GetBloodEffect()) {
        blood->transform().SetPosition(bullet.transform().position());
        blood->Restart();
    }
    if (hp <= 0 && deathState)
        ChangeState(deathState.get());
}

void EnemyCharacter::OnGrenadeHit(AbstractGrenade&) {
    if (deathState)
        ChangeState(deathState.get());
}

void EnemyCharacter::OnVehicleCollision() {
    const PlayerBehaviour* p = PlayerBehaviour::GetInstance();
    if (deathState && p && p->IsDrivingVehicle())
        ChangeState(deathState.get());
}

void EnemyCharacter::OnPlayerDied() {
    if (!currentState) {
        playerDiedBeforeStart_ = true;
        return;
    }
    if (IsAlive())
        ChangeState(playerDiedState.get());
}

void EnemyCharacter::DisableBody() {
    if (eng::CharacterController* controller = characterController.Get())
        controller->SetEnabled(false);
    if (eng::NavMeshAgent* agent = navmeshAgent.Get())
        agent->SetEnabled(false);
}

void EnemyCharacter::RemoveCorpseAfter(float dieTime) {
    if (eng::ParticleSystem* blood = GetBloodEffect())
        eng::Destroy(blood->gameObject(), blood->duration());
    eng::Destroy(gameObject(), dieTime);
}

eng::Vector3 EnemyCharacter::DebugFriend::GetEyesPos() const {
    const eng::Transform* eyes = character_->GetSight().eyes->Get();
    return eyes ? eyes->position() : character_->GetPosition();
}

bool EnemyCharacter::DebugFriend::IsAttacking() const {
    return character_->currentState && character_->currentState == character_->attackState.get();
}

std::string_view EnemyCharacter::DebugFriend::StateName() const {
    return character_->currentState ? character_->currentState->Name() : std::string_view{};
}

}  // namespace Kelvane
