#include "game/enemies/EnemyBehaviour.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyBehaviourStates.h"
#include "game/enemies/EnemyMotion.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerBullet.h"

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

bool EnemyBehaviour::IsAlive() const {
    return !currentState || currentState != deathState.get();
}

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

    characterController = GetComponent<eng::CharacterController>();
    animator = GetComponent<eng::Animator>();
    navmeshAgent = GetComponent<eng::NavMeshAgent>();
    player = PlayerBehaviour::GetInstance();
    if (auto* a = animator.Get())
        a->SetApplyRootMotion(false);
    if (auto* agent = navmeshAgent.Get()) {
        agent->SetAutoBraking(false);
        // The soldier turns itself (LookAtLerp) and its controller carries it.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
    InitializeStartState();
    SetBodiesKinematic(true);
    Events::EnemyCreated.Call(this);
    Events::PlayerDied += {this, &EnemyBehaviour::OnPlayerDied};
    // Bullets that came before the first frame still count.
    if (hp <= 0)
        ChangeState(deathState.get());
}

void EnemyBehaviour::Update() {
    currentState->OnUpdate();
    if (auto* agent = navmeshAgent.Get(); agent && characterController)
        EnemyMotion::FollowNavMeshAgent(*agent, *characterController);
    UpdateGravity();
}

void EnemyBehaviour::LateUpdate() {
    UpdateSpineIK();
}

void EnemyBehaviour::OnDestroy() {
    Events::PlayerDied -= {this, &EnemyBehaviour::OnPlayerDied};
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

void EnemyBehaviour::InitializeStartState() {
    currentState = HasWaypoints() ? static_cast<EnemyBehaviourState*>(patrolState.get()) : idleState.get();
    currentState->OnEnter();
}

void EnemyBehaviour::ChangeState(EnemyBehaviourState* next) {
    if (next == currentState)
        return;
    currentState->OnExit();
    currentState = next;
    currentState->OnEnter();
}

void EnemyBehaviour::LookAtLerp(eng::Vector3 point, float lerp) {
    EnemyMotion::LookAtLerp(transform(), point, lerp);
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

void EnemyBehaviour::StopNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::StopNavMeshAgent(*agent);
}

void EnemyBehaviour::ResumeNavMeshAgent() {
    if (auto* agent = navmeshAgent.Get())
        EnemyMotion::ResumeNavMeshAgent(*agent);
}

eng::Vector3 EnemyBehaviour::PlayerPosition() const {
    const PlayerBehaviour* p = player.Get();
    return p ? p->GetPosition() : GetPosition();
}

float EnemyBehaviour::GetDistanceToPlayer() const {
    const PlayerBehaviour* p = player.Get();
    return p ? eng::Vector3::Distance(GetPosition(), p->GetPosition()) : std::numeric_limits<float>::infinity();
}

// Without a player (a scene started without one) nothing is ever perceived.
bool EnemyBehaviour::IsPlayerInFieldOfView() {
    const PlayerBehaviour* p = player.Get();
    return p && senses.IsPlayerInFieldOfView(*p, transform(), VisionSettings.fov);
}

bool EnemyBehaviour::IsPlayerNoticedByRaycast() {
    const PlayerBehaviour* p = player.Get();
    const eng::Transform* eyes = VisionSettings.VisionPosition.Get();
    return p && senses.IsPlayerNoticedByRaycast(*p, eyes ? eyes->position() : GetPosition(),
                                                VisionSettings.VisionLayers);
}

bool EnemyBehaviour::IsPlayerNoiseDetected() const {
    const PlayerBehaviour* p = player.Get();
    return p && EnemySenses::IsPlayerNoiseDetected(*p, GetPosition());
}

bool EnemyBehaviour::CanChangeStateToSearch() {
    return !IsPlayerNoticedByRaycast() && IsPlayerNoiseDetected() &&
           GetDistanceToPlayer() <= MaxPlayerDetectionRadius && AI_Behaviour.SearchSettings == SearchSettings::Search;
}

bool EnemyBehaviour::CanChangeStateToChase() {
    return (IsPlayerInFieldOfView() || IsPlayerNoiseDetected()) && IsPlayerNoticedByRaycast() &&
           GetDistanceToPlayer() >= OuterAttackRadius && GetDistanceToPlayer() <= MaxPlayerDetectionRadius &&
           AI_Behaviour.SearchSettings == SearchSettings::Search;
}

bool EnemyBehaviour::CanChangeStateToAttack() {
    return (IsPlayerInFieldOfView() || IsPlayerNoiseDetected()) && IsPlayerNoticedByRaycast() &&
           GetDistanceToPlayer() <= InnerAttackRadius;
}

void EnemyBehaviour::UpdateGravity() {
    if (auto* controller = characterController.Get())
        EnemyMotion::UpdateGravity(*controller);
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

void EnemyBehaviour::OnBulletHit(PlayerBullet& bullet, float damageMultiplier) {
    // A hit before the first frame finds no states yet; the soldier is alive and takes it.
    if (!IsAlive())
        return;
    hp -= bullet.damage * damageMultiplier;
    onHpChanged.Call();
    if (eng::ParticleSystem* blood = BloodEffect.Get()) {
        blood->transform().SetPosition(bullet.transform().position());
        blood->Restart();
    }
    if (hp <= 0 && deathState)
        ChangeState(deathState.get());
}

void EnemyBehaviour::OnGrenadeHit(AbstractGrenade&) {
    if (deathState)
        ChangeState(deathState.get());
}

void EnemyBehaviour::OnVehicleCollision() {
    const PlayerBehaviour* p = PlayerBehaviour::GetInstance();
    if (deathState && p && p->IsDrivingVehicle())
        ChangeState(deathState.get());
}

void EnemyBehaviour::OnPlayerDied() {
    if (IsAlive())
        ChangeState(playerDiedState.get());
}

bool EnemyBehaviour::EnemyBehaviourDebugFriend::IsAttacking() const {
    return enemy_->currentState && enemy_->currentState == enemy_->attackState.get();
}

std::string_view EnemyBehaviour::EnemyBehaviourDebugFriend::StateName() const {
    return enemy_->currentState ? enemy_->currentState->Name() : std::string_view{};
}

}  // namespace Kelvane
