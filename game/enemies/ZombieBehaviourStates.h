#pragma once

// The zombie's state objects; only ZombieBehaviour.cpp and ZombieBehaviourStates.cpp include this file.

#include <string_view>

#include "game/enemies/ZombieBehaviour.h"

namespace Kelvane {

class ZombieBehaviour::ZombieBehaviourState {
public:
    explicit ZombieBehaviourState(ZombieBehaviour& owner) : host(owner) {}
    virtual ~ZombieBehaviourState() = default;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual std::string_view Name() const = 0;

protected:
    ZombieBehaviour& host;
};

class ZombieBehaviour::IdleState final : public ZombieBehaviourState {
public:
    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Idle"; }
};

class ZombieBehaviour::PatrolState final : public ZombieBehaviourState {
public:
    static constexpr float MinStopDistance = 1.0f;
    static constexpr std::string_view WaitSequenceID = "patrol";

    using ZombieBehaviourState::ZombieBehaviourState;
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

class ZombieBehaviour::SearchState final : public ZombieBehaviourState {
public:
    static constexpr float stopDistance = 0.5f;
    static constexpr float timeToStop = 0.3f;

    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Search"; }

private:
    void RecalculateDestination();
    bool CanChangeStateToIdle();
    bool SearchAttackTestPasses();

    eng::Vector3 playerPosition;
    float expiredTimeToAttackState = 0;
};

class ZombieBehaviour::ChaseState final : public ZombieBehaviourState {
public:
    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Chase"; }
};

class ZombieBehaviour::AttackState final : public ZombieBehaviourState {
public:
    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    std::string_view Name() const override { return "Attack"; }
};

class ZombieBehaviour::DeathState final : public ZombieBehaviourState {
public:
    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    std::string_view Name() const override { return "Death"; }
};

class ZombieBehaviour::PlayerDiedState final : public ZombieBehaviourState {
public:
    using ZombieBehaviourState::ZombieBehaviourState;
    void OnEnter() override;
    std::string_view Name() const override { return "PlayerDied"; }
};

}  // namespace Kelvane
