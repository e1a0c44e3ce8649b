#include "game/enemies/ZombieBehaviourStates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

using Zorvik::Events;

// --- idle ------------------------------------------------------------------------------------

void ZombieBehaviour::IdleState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetAnimatorBool(RunHash, false);
    host.SetAnimatorBool(WalkHash, false);
}

void ZombieBehaviour::IdleState::OnUpdate() {
    if (host.CanChangeStateToSearch())
        host.ChangeState(host.searchState.get());
    else if (host.CanChangeStateToChase())
        host.ChangeState(host.chaseState.get());
    else if (host.CanChangeStateToAttack())
        host.ChangeState(host.attackState.get());
}

// --- patrol ----------------------------------------------------------------------------------

void ZombieBehaviour::PatrolState::GoTo(int index) {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    const eng::Transform* destination = host.waypoints[index].Destination.Get();
    if (agent && destination)
        agent->SetDestination(destination->position());
}

void ZombieBehaviour::PatrolState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetSpeed(MaxWalkSpeed);
    GoTo(destinationIndex);
    Move();
}

void ZombieBehaviour::PatrolState::OnUpdate() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent)
        host.LookAtLerp(agent->steeringTarget());
    if (host.CanChangeStateToAttack()) {
        host.ChangeState(host.attackState.get());
        return;
    }
    if (host.CanChangeStateToChase()) {
        host.ChangeState(host.chaseState.get());
        return;
    }
    if (host.CanChangeStateToSearch()) {
        host.ChangeState(host.searchState.get());
        return;
    }
    if (!agent || eng::Vector3::Distance(agent->destination(), host.GetPosition()) >= MinStopDistance)
        return;
    const float waitTime = host.waypoints[destinationIndex].WaitTime;
    destinationIndex = (destinationIndex + 1) % static_cast<int>(host.waypoints.size());
    Stop();
    GoTo(destinationIndex);
    host.Sequence({host.Delay(waitTime), host.OnFinish([this] { Move(); })}).SetId(std::string(WaitSequenceID));
}

void ZombieBehaviour::PatrolState::OnExit() {
    host.SetAnimatorBool(WalkHash, false);
    host.KillSequence(WaitSequenceID, false);
}

void ZombieBehaviour::PatrolState::Move() {
    host.ResumeNavMeshAgent();
    host.SetAnimatorBool(WalkHash, true);
}

void ZombieBehaviour::PatrolState::Stop() {
    host.StopNavMeshAgent();
    host.SetAnimatorBool(WalkHash, false);
}

// --- search ----------------------------------------------------------------------------------

void ZombieBehaviour::SearchState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetSpeed(MaxRunSpeed);
    host.ResumeNavMeshAgent();
    host.SetAnimatorBool(RunHash, true);
    RecalculateDestination();
    expiredTimeToAttackState = timeToStop;
}

void ZombieBehaviour::SearchState::OnExit() {
    host.SetAnimatorBool(RunHash, false);
}

void ZombieBehaviour::SearchState::RecalculateDestination() {
    playerPosition = host.PlayerPosition();
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetDestination(playerPosition);
}

bool ZombieBehaviour::SearchState::CanChangeStateToIdle() {
    return eng::Vector3::Distance(host.GetPosition(), playerPosition) <= stopDistance &&
           (!host.IsPlayerNoticedByRaycast() || host.GetDistanceToPlayer() >= host.playerDetectionRadius);
}

bool ZombieBehaviour::SearchState::SearchAttackTestPasses() {
    if (host.CanChangeStateToAttack())
        expiredTimeToAttackState -= eng::Time::deltaTime();
    else
        expiredTimeToAttackState = timeToStop;
    return expiredTimeToAttackState < 0;
}

void ZombieBehaviour::SearchState::OnUpdate() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        host.LookAtLerp(agent->steeringTarget());
    if (CanChangeStateToIdle())
        host.ChangeState(host.idleState.get());
    else if (SearchAttackTestPasses())
        host.ChangeState(host.attackState.get());
    else if (host.CanChangeStateToChase())
        host.ChangeState(host.chaseState.get());
    else if (host.IsPlayerNoiseDetected() && !host.IsPlayerNoticedByRaycast())
        RecalculateDestination();
}

// --- chase -----------------------------------------------------------------------------------

void ZombieBehaviour::ChaseState::OnEnter() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent)
        agent->SetSpeed(MaxRunSpeed);
    host.SetAnimatorBool(RunHash, true);
    host.ResumeNavMeshAgent();
    if (agent)
        agent->SetDestination(host.PlayerPosition());
}

void ZombieBehaviour::ChaseState::OnExit() {
    host.SetAnimatorBool(RunHash, false);
}

void ZombieBehaviour::ChaseState::OnUpdate() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent)
        host.LookAtLerp(agent->steeringTarget());
    if (host.CanChangeStateToAttack())
        host.ChangeState(host.attackState.get());
    else if (!host.IsPlayerNoticedByRaycast() || host.GetDistanceToPlayer() > host.playerDetectionRadius)
        host.ChangeState(host.searchState.get());
    else if (agent && eng::Time::frameCount() % 4 == 0)
        agent->SetDestination(host.PlayerPosition());
}

// --- attack ----------------------------------------------------------------------------------

void ZombieBehaviour::AttackState::OnEnter() {
    host.SetAnimatorBool(AttackHash, true);
    host.StopNavMeshAgent();
}

void ZombieBehaviour::AttackState::OnUpdate() {
    if (host.CanChangeStateToChase())
        host.ChangeState(host.chaseState.get());
    else if (!host.IsPlayerNoticedByRaycast())
        host.ChangeState(host.searchState.get());
}

void ZombieBehaviour::AttackState::OnExit() {
    host.SetAnimatorBool(AttackHash, false);
}

// --- death -----------------------------------------------------------------------------------

void ZombieBehaviour::DeathState::OnEnter() {
    if (eng::CharacterController* controller = host.characterController.Get())
        controller->SetEnabled(false);
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetEnabled(false);
    if (eng::Animator* animator = host.animator.Get())
        animator->SetTrigger(DeathHash);
    host.onDied.Call();
    Events::ZobmieKilled.Call(&host);
    if (eng::ParticleSystem* blood = host.bloodEffect.Get())
        eng::Destroy(blood->gameObject(), blood->duration());
    eng::Destroy(host.gameObject(), host.dieTime);
}

// --- player died -----------------------------------------------------------------------------

void ZombieBehaviour::PlayerDiedState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetAnimatorBool(WalkHash, false);
    host.SetAnimatorBool(RunHash, false);
    host.SetAnimatorBool(AttackHash, false);
}

}  // namespace Kelvane
