#include "game/enemies/ZombieBehaviourStates.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

using Zorvik::Events;

// --- idle ------------------------------------------------------------------------------------

void ZombieBehaviour::IdleState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetAnimatorBool(RunHash, false);
    host.SetAnimatorBool(WalkHash, false);
}

// --- patrol ----------------------------------------------------------------------------------

void ZombieBehaviour::PatrolState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetSpeed(MaxWalkSpeed);
    PatrolStateOf::OnEnter();
}

void ZombieBehaviour::PatrolState::OnExit() {
    host.SetAnimatorBool(WalkHash, false);
    PatrolStateOf::OnExit();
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
    SearchStateOf::OnEnter();
}

void ZombieBehaviour::SearchState::OnExit() {
    host.SetAnimatorBool(RunHash, false);
}

// --- chase -----------------------------------------------------------------------------------

void ZombieBehaviour::ChaseState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetSpeed(MaxRunSpeed);
    host.SetAnimatorBool(RunHash, true);
    ChaseStateOf::OnEnter();
}

void ZombieBehaviour::ChaseState::OnExit() {
    host.SetAnimatorBool(RunHash, false);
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
    host.DisableBody();
    if (eng::Animator* animator = host.animator.Get())
        animator->SetTrigger(DeathHash);
    host.onDied.Call();
    Events::ZobmieKilled.Call(&host);
    host.RemoveCorpseAfter(host.dieTime);
}

// --- player died -----------------------------------------------------------------------------

void ZombieBehaviour::PlayerDiedState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetAnimatorBool(WalkHash, false);
    host.SetAnimatorBool(RunHash, false);
    host.SetAnimatorBool(AttackHash, false);
}

}  // namespace Kelvane
