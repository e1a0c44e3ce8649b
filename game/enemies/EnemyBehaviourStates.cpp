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
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using Zorvik::Events;

// --- idle ------------------------------------------------------------------------------------

void EnemyBehaviour::IdleState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetForwardAnimatorParameter(0);
    host.SetStrafeAnimatorParameter(0);
}

// --- patrol ----------------------------------------------------------------------------------

void EnemyBehaviour::PatrolState::OnEnter() {
    host.UseRunSpeed();
    PatrolStateOf::OnEnter();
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
    host.UseRunSpeed();
    host.ResumeNavMeshAgent();
    host.SetForwardAnimatorParameter(1);
    host.SetStrafeAnimatorParameter(0);
    SearchStateOf::OnEnter();
}

// --- chase -----------------------------------------------------------------------------------

void EnemyBehaviour::ChaseState::OnEnter() {
    host.UseRunSpeed();
    host.SetForwardAnimatorParameter(1);
    host.SetStrafeAnimatorParameter(0);
    ChaseStateOf::OnEnter();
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
    host.LookAtLerp(shootPoint, EnemyStatesDetail::kLookLerp);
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
    host.DisableBody();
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
    host.RemoveCorpseAfter(death.EnemyDieTime);
}

// --- player died -----------------------------------------------------------------------------

void EnemyBehaviour::PlayerDiedState::OnEnter() {
    host.StopNavMeshAgent();
    host.SetForwardAnimatorParameter(0);
    host.SetStrafeAnimatorParameter(0);
}

}  // namespace Kelvane
