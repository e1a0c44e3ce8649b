#pragma once

// The soldier's state objects; only EnemyBehaviour.cpp and EnemyBehaviourStates.cpp include this file.

#include <string_view>

#include "engine/core/math/Vector3.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyStates.h"

namespace Kelvane {

class EnemyBehaviour::IdleState final : public IdleStateOf<EnemyBehaviourState> {
public:
    using IdleStateOf::IdleStateOf;
    void OnEnter() override;
};

class EnemyBehaviour::PatrolState final : public PatrolStateOf<EnemyBehaviourState> {
public:
    using PatrolStateOf::PatrolStateOf;
    void OnEnter() override;

private:
    void Move() override;
    void Stop() override;
};

class EnemyBehaviour::SearchState final : public SearchStateOf<EnemyBehaviourState> {
public:
    using SearchStateOf::SearchStateOf;
    void OnEnter() override;
};

class EnemyBehaviour::ChaseState final : public ChaseStateOf<EnemyBehaviourState> {
public:
    using ChaseStateOf::ChaseStateOf;
    void OnEnter() override;
};

class EnemyBehaviour::AttackState : public EnemyBehaviourState {
public:
    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Attack"; }

protected:
    bool canLookAtPlayer = false;
    eng::Vector3 lastShootPoint;
    eng::Vector3 playerStandOffset{0, 1.5f, 0};
    eng::Vector3 playerCrouchOffset{0, 1, 0};
};

class EnemyBehaviour::StrafeAttackState final : public AttackState {
public:
    using AttackState::AttackState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "StrafeAttack"; }

private:
    void MoveLeftRight();

    float moveDirection = 1;
    float strafeSpeed = 3;
    float strafeTime = 0.8f;
    std::string_view attackMotionSequence = "at";
};

class EnemyBehaviour::DeathState final : public EnemyBehaviourState {
public:
    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    std::string_view Name() const override { return "Death"; }
};

class EnemyBehaviour::PlayerDiedState final : public EnemyBehaviourState {
public:
    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    std::string_view Name() const override { return "PlayerDied"; }
};

}  // namespace Kelvane
