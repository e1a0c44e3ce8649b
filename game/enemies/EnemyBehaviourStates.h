#pragma once

// The soldier's state objects; only EnemyBehaviour.cpp and EnemyBehaviourStates.cpp include this file.

#include <string_view>

#include "game/enemies/EnemyBehaviour.h"

namespace Kelvane {

class EnemyBehaviour::EnemyBehaviourState {
public:
    explicit EnemyBehaviourState(EnemyBehaviour& owner) : host(owner) {}
    virtual ~EnemyBehaviourState() = default;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual std::string_view Name() const = 0;

protected:
    EnemyBehaviour& host;
};

class EnemyBehaviour::IdleState final : public EnemyBehaviourState {
public:
    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Idle"; }
};

class EnemyBehaviour::PatrolState final : public EnemyBehaviourState {
public:
    static constexpr float MinStopDistance = 1.0f;
    static constexpr std::string_view WaitSequenceID = "patrol";

    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Patrol"; }

private:
    void Move();
    void Stop();
    void GoTo(int index);

    int destinationIndex = 0;
};

class EnemyBehaviour::SearchState final : public EnemyBehaviourState {
public:
    static constexpr float stopDistance = 0.5f;
    static constexpr float timeToStop = 0.3f;

    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Search"; }

private:
    void RecalculateDestination();
    bool CanChangeStateToIdle();
    bool SearchAttackTestPasses();

    eng::Vector3 playerPosition;
    float expiredTimeToAttackState = 0;
};

class EnemyBehaviour::ChaseState final : public EnemyBehaviourState {
public:
    using EnemyBehaviourState::EnemyBehaviourState;
    void OnEnter() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Chase"; }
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
