#include "game/enemies/EnemyBehaviourStates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using Zorvik::Events;

namespace {

constexpr float kLookLerp = 5;

}  // namespace

// --- idle ------------------------------------------------------------------------------------

void EnemyBehaviour::IdleState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetForwardAnimatorParameter(0);
    host.SetStrafeAnimatorParameter(0);
}

void EnemyBehaviour::IdleState::OnUpdate() {
    if (host.CanChangeStateToSearch())
        host.ChangeState(host.searchState.get());
    else if (host.CanChangeStateToChase())
        host.ChangeState(host.chaseState.get());
    else if (host.CanChangeStateToAttack())
        host.ChangeState(host.attackState.get());
}

// --- patrol ----------------------------------------------------------------------------------

void EnemyBehaviour::PatrolState::GoTo(int index) {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    const eng::Transform* destination = host.PatrollingSettings.Waypoints[index].Destination.Get();
    if (agent && destination)
        agent->SetDestination(destination->position());
}

void EnemyBehaviour::PatrolState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get()) {
        agent->SetSpeed(MaxRunSpeed);
        agent->SetAcceleration(MaxRunAcceleration);
    }
    GoTo(destinationIndex);
    Move();
}

void EnemyBehaviour::PatrolState::OnUpdate() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent)
        host.LookAtLerp(agent->steeringTarget(), kLookLerp);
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
    const auto& waypoints = host.PatrollingSettings.Waypoints;
    const float waitTime = waypoints[destinationIndex].WaitTime;
    destinationIndex = (destinationIndex + 1) % static_cast<int>(waypoints.size());
    Stop();
    GoTo(destinationIndex);
    host.Sequence({host.Delay(waitTime), host.OnFinish([this] { Move(); })}).SetId(std::string(WaitSequenceID));
}

void EnemyBehaviour::PatrolState::OnExit() {
    host.KillSequence(WaitSequenceID, false);
}

void EnemyBehaviour::PatrolState::Move() {
    host.ResumeNavMeshAgent();
    host.SetForwardAnimatorParameter(1);
    host.SetStrafeAnimatorParameter(0);
}

void EnemyBehaviour::PatrolState::Stop() {
    host.StopNavMeshAgent();
    host.SetForwardAnimatorParameter(0);
}

// --- search ----------------------------------------------------------------------------------

void EnemyBehaviour::SearchState::OnEnter() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get()) {
        agent->SetSpeed(MaxRunSpeed);
        agent->SetAcceleration(MaxRunAcceleration);
    }
    host.ResumeNavMeshAgent();
    host.SetForwardAnimatorParameter(1);
    host.SetStrafeAnimatorParameter(0);
    RecalculateDestination();
    expiredTimeToAttackState = timeToStop;
}

void EnemyBehaviour::SearchState::RecalculateDestination() {
    playerPosition = host.PlayerPosition();
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetDestination(playerPosition);
}

bool EnemyBehaviour::SearchState::CanChangeStateToIdle() {
    return eng::Vector3::Distance(host.GetPosition(), playerPosition) <= stopDistance &&
           (!host.IsPlayerNoticedByRaycast() || host.GetDistanceToPlayer() >= host.MaxPlayerDetectionRadius);
}

bool EnemyBehaviour::SearchState::SearchAttackTestPasses() {
    if (host.CanChangeStateToAttack())
        expiredTimeToAttackState -= eng::Time::deltaTime();
    else
        expiredTimeToAttackState = timeToStop;
    return expiredTimeToAttackState < 0;
}

void EnemyBehaviour::SearchState::OnUpdate() {
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        host.LookAtLerp(agent->steeringTarget(), kLookLerp);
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

void EnemyBehaviour::ChaseState::OnEnter() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent) {
        agent->SetSpeed(MaxRunSpeed);
        agent->SetAcceleration(MaxRunAcceleration);
    }
    host.SetForwardAnimatorParameter(1);
    host.SetStrafeAnimatorParameter(0);
    host.ResumeNavMeshAgent();
    if (agent)
        agent->SetDestination(host.PlayerPosition());
}

void EnemyBehaviour::ChaseState::OnUpdate() {
    eng::NavMeshAgent* agent = host.navmeshAgent.Get();
    if (agent)
        host.LookAtLerp(agent->steeringTarget(), kLookLerp);
    if (host.CanChangeStateToAttack())
        host.ChangeState(host.attackState.get());
    else if (!host.IsPlayerNoticedByRaycast() || host.GetDistanceToPlayer() > host.MaxPlayerDetectionRadius)
        host.ChangeState(host.searchState.get());
    else if (agent && eng::Time::frameCount() % 4 == 0)
        agent->SetDestination(host.PlayerPosition());
}

// --- attack ----------------------------------------------------------------------------------

void EnemyBehaviour::AttackState::OnEnter() {
    host.SetForwardAnimatorParameter(0);
    host.SetStrafeAnimatorParameter(0);
    host.StopNavMeshAgent();
    host.updateSpineIK = true;
    canLookAtPlayer = true;
}

void EnemyBehaviour::AttackState::OnUpdate() {
    if (host.CanChangeStateToChase()) {
        host.ChangeState(host.chaseState.get());
        return;
    }
    if (!host.IsPlayerNoticedByRaycast()) {
        if (host.AI_Behaviour.SearchSettings == SearchSettings::Search)
            host.ChangeState(host.searchState.get());
        else if (host.HasWaypoints())
            host.ChangeState(host.patrolState.get());
        else
            host.ChangeState(host.idleState.get());
        return;
    }
    if (canLookAtPlayer) {
        const PlayerBehaviour* player = host.player.Get();
        lastShootPoint =
            host.PlayerPosition() + (player && player->IsCrouching() ? playerCrouchOffset : playerStandOffset);
    }
    const eng::Vector3 shootPoint = lastShootPoint;
    host.LookAtLerp(shootPoint, kLookLerp);
    host.spineIKLookAt = shootPoint;
    EnemyWeapon* weapon = host.WeaponSettings.Weapon.Get();
    if (weapon && weapon->Fire(shootPoint)) {
        canLookAtPlayer = true;
        host.DelayAction(weapon->ShootFrequency - host.WeaponSettings.TimeBeforeShot,
                         [this] { canLookAtPlayer = false; }, false);
    }
}

void EnemyBehaviour::AttackState::OnExit() {
    host.updateSpineIK = false;
}

void EnemyBehaviour::StrafeAttackState::OnEnter() {
    AttackState::OnEnter();
    host.updateSpineIK = false;
    MoveLeftRight();
}

void EnemyBehaviour::StrafeAttackState::MoveLeftRight() {
    if (host.AI_Behaviour.AttackMotion != AttackMotion::Strafe)
        return;
    host.Sequence({host.OnFinish([this] {
                       moveDirection = -moveDirection;
                       host.SetStrafeAnimatorParameter(moveDirection);
                   }),
                   host.Delay(strafeTime)})
        .SetLoops(-1)
        .SetId(std::string(attackMotionSequence));
}

void EnemyBehaviour::StrafeAttackState::OnUpdate() {
    AttackState::OnUpdate();
    eng::CharacterController* controller = host.characterController.Get();
    if (controller && controller->enabled())
        controller->Move(host.transform().right() * (moveDirection * strafeSpeed * eng::Time::deltaTime()));
}

void EnemyBehaviour::StrafeAttackState::OnExit() {
    host.updateSpineIK = false;
    host.KillSequence(attackMotionSequence, false);
}

// --- death -----------------------------------------------------------------------------------

void EnemyBehaviour::DeathState::OnEnter() {
    if (eng::CharacterController* controller = host.characterController.Get())
        controller->SetEnabled(false);
    if (eng::NavMeshAgent* agent = host.navmeshAgent.Get())
        agent->SetEnabled(false);
    const EnemyDeathSettings& death = host.DeathSettings;
    if (death.IsRagdolled) {
        if (eng::Animator* animator = host.animator.Get())
            animator->SetEnabled(false);
        host.SetBodiesKinematic(false);
    } else {
        host.SetForwardAnimatorParameter(0);
        host.SetStrafeAnimatorParameter(0);
        if (eng::Animator* animator = host.animator.Get())
            animator->SetTrigger(host.AnimatorParameters.DieHash);
    }
    for (const eng::Ref<eng::Transform>& item : death.Items) {
        eng::Transform* dropped = item.Get();
        if (!dropped)
            continue;
        dropped->SetParent(nullptr, true);
        if (auto* body = dropped->gameObject().GetComponent<eng::Rigidbody>())
            body->SetIsKinematic(false);
        eng::Destroy(dropped->gameObject(), death.EnemyDieTime);
    }
    host.onDied.Call();
    Events::EnemyKilled.Call(&host);
    if (eng::ParticleSystem* blood = host.BloodEffect.Get())
        eng::Destroy(blood->gameObject(), blood->duration());
    eng::Destroy(host.gameObject(), death.EnemyDieTime);
}

// --- player died -----------------------------------------------------------------------------

void EnemyBehaviour::PlayerDiedState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetForwardAnimatorParameter(0);
    host.SetStrafeAnimatorParameter(0);
}

}  // namespace Kelvane
