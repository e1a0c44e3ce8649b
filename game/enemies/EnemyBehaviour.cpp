#include "game/enemies/EnemyBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyBehaviourStates.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

using Zorvik::Events;

void EnemyBehaviour::Reflect(eng::TypeBuilder<EnemyBehaviour>& type) {
    type.Field<&EnemyBehaviour::VisionSettings>("VisionSettings")
        .Field<&EnemyBehaviour::PatrollingSettings>("PatrollingSettings")
        .Field<&EnemyBehaviour::WeaponSettings>("WeaponSettings")
        .Field<&EnemyBehaviour::DeathSettings>("DeathSettings")
        .Field<&EnemyBehaviour::AI_Behaviour>("AI_Behaviour")
        .Field<&EnemyBehaviour::SettingsIK>("SettingsIK")
        .Field<&EnemyBehaviour::AnimatorParameters>("AnimatorParameters")
        .Field<&EnemyBehaviour::InnerAttackRadius>("InnerAttackRadius")
        .Field<&EnemyBehaviour::OuterAttackRadius>("OuterAttackRadius")
        .Field<&EnemyBehaviour::MaxPlayerDetectionRadius>("MaxPlayerDetectionRadius")
        .Field<&EnemyBehaviour::BloodEffect>("BloodEffect");
}

EnemyBehaviour::EnemyBehaviour() = default;
EnemyBehaviour::~EnemyBehaviour() = default;

void EnemyBehaviour::Start() {
    idleState = std::make_unique<IdleState>(*this);
    patrolState = std::make_unique<PatrolState>(*this);
    searchState = std::make_unique<SearchState>(*this);
    chaseState = std::make_unique<ChaseState>(*this);
    if (AI_Behaviour.AttackMotion != AttackMotion::None)
        attackState = std::make_unique<StrafeAttackState>(*this);
    else
        attackState = std::make_unique<AttackState>(*this);
    deathState = std::make_unique<DeathState>(*this);
    playerDiedState = std::make_unique<PlayerDiedState>(*this);
    FindBody();
    InitializeStartState();
    SetBodiesKinematic(true);
    Events::EnemyCreated.Call(this);
    Events::PlayerDied += {this, &EnemyBehaviour::OnPlayerDied};
    // Bullets that came before the first frame still count.
    CatchUpOnFirstFrame();
}

void EnemyBehaviour::LateUpdate() {
    UpdateSpineIK();
}

void EnemyBehaviour::OnValidate() {
    EnemyWeapon* weapon = WeaponSettings.Weapon.Get();
    if (WeaponSettings.TimeBeforeShot < 0 || (weapon && WeaponSettings.TimeBeforeShot > weapon->ShootFrequency)) {
        WeaponSettings.TimeBeforeShot = WeaponSettings.TimeBeforeShot < 0 ? 0 : weapon->ShootFrequency;
        eng::Log::Error(
            "TimeBeforeShot has to be more or equal 0 and less than EnemyWeapon.shootFrequency. It is a delay that "
            "used to stop Enemy from tracking player before shoot.");
    }
    if (InnerAttackRadius < 0) {
        InnerAttackRadius = 0;
        eng::Log::Error("InnerAttackRadius must be more than 0.");
    }
    if (OuterAttackRadius < 0) {
        OuterAttackRadius = 0;
        eng::Log::Error("OuterAttackRadius must be more than 0.");
    }
    if (InnerAttackRadius >= OuterAttackRadius) {
        InnerAttackRadius = OuterAttackRadius;
        OuterAttackRadius = OuterAttackRadius + 0.1f;
        eng::Log::Error("InnerAttackRadius must be less than OuterAttackRadius.");
    }
    if (!(MaxPlayerDetectionRadius > InnerAttackRadius && MaxPlayerDetectionRadius > OuterAttackRadius)) {
        MaxPlayerDetectionRadius = std::max(InnerAttackRadius, OuterAttackRadius) + 0.1f;
        eng::Log::Error("MaxPlayerDetectionRadius must be more than InnerAttackRadius and OuterAttackRadius.");
    }
}

void EnemyBehaviour::UseRunSpeed() {
    if (eng::NavMeshAgent* agent = navmeshAgent.Get()) {
        agent->SetSpeed(MaxRunSpeed);
        agent->SetAcceleration(MaxRunAcceleration);
    }
}

void EnemyBehaviour::SetForwardAnimatorParameter(float value) {
    BlendAnimatorFloat(AnimatorParameters.ForwardHash, forwardAnimParamSequenceID, value);
}

void EnemyBehaviour::SetStrafeAnimatorParameter(float value) {
    BlendAnimatorFloat(AnimatorParameters.StrafeHash, strafeAnimParamSequenceID, value);
}

void EnemyBehaviour::BlendAnimatorFloat(const std::string& parameter, std::string_view sequenceId, float value) {
    KillSequence(sequenceId, false);
    eng::Animator* a = animator.Get();
    if (!a)
        return;
    const int id = eng::Animator::StringToHash(parameter);
    eng::Ref<eng::Animator> target(a);
    eng::Tween blend = eng::Tweens::To(
        [target, id] { return target ? target->GetFloat(id) : 0.0f; },
        [target, id](float v) {
            if (target)
                target->SetFloat(id, v);
        },
        value, 0.3f);
    Sequence({blend}).SetId(std::string(sequenceId));
}

eng::ParticleSystem* EnemyBehaviour::GetBloodEffect() const {
    return BloodEffect.Get();
}

bool EnemyBehaviour::CanChangeStateToSearch() {
    return !IsPlayerNoticedByRaycast() && IsPlayerNoiseDetected() &&
           GetDistanceToPlayer() <= MaxPlayerDetectionRadius && AI_Behaviour.SearchSettings == SearchSettings::Search;
}

bool EnemyBehaviour::CanChangeStateToChase() {
    return IsPlayerNoticed() && GetDistanceToPlayer() >= OuterAttackRadius &&
           GetDistanceToPlayer() <= MaxPlayerDetectionRadius &&
           AI_Behaviour.SearchSettings == SearchSettings::Search;
}

bool EnemyBehaviour::CanChangeStateToAttack() {
    return IsPlayerNoticed() && GetDistanceToPlayer() <= InnerAttackRadius;
}

void EnemyBehaviour::UpdateSpineIK() {
    if (!updateSpineIK)
        return;
    eng::Transform* spine = SettingsIK.Spine.Get();
    if (!spine)
        return;
    spine->LookAt(spineIKLookAt);
    spine->Rotate(SettingsIK.SpineRotation, true);
}

void EnemyBehaviour::SetBodiesKinematic(bool kinematic) {
    for (eng::Rigidbody* body : gameObject().GetComponentsInChildren<eng::Rigidbody>(true))
        body->SetIsKinematic(kinematic);
}

}  // namespace Kelvane
