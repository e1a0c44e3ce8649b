#pragma once

// The zombie's state objects; only ZombieBehaviour.cpp and ZombieBehaviourStates.cpp include this file.

#include <string_view>

#include "game/enemies/EnemyStates.h"
#include "game/enemies/ZombieBehaviour.h"

namespace Kelvane {

class ZombieBehaviour::IdleState final : public IdleStateOf<ZombieBehaviourState> {
public:
    using IdleStateOf::IdleStateOf;
    void OnEnter() override;
};

class ZombieBehaviour::PatrolState final : public PatrolStateOf<ZombieBehaviourState> {
public:
    using PatrolStateOf::PatrolStateOf;
    void OnEnter() override;
    void OnExit() override;

private:
    void Move() override;
    void Stop() override;
};

class ZombieBehaviour::SearchState final : public SearchStateOf<ZombieBehaviourState> {
public:
    using SearchStateOf::SearchStateOf;
    void OnEnter() override;
    void OnExit() override;
};

class ZombieBehaviour::ChaseState final : public ChaseStateOf<ZombieBehaviourState> {
public:
    using ChaseStateOf::ChaseStateOf;
    void OnEnter() override;
    void OnExit() override;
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
