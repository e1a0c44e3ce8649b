#pragma once

// The states soldiers and zombies run alike. Each is mixed into a kind's own state base (HostState,
// an EnemyCharacter::StateOf<Kind>), and the kind's state adds what differs: its agent speed and
// its animator. Only the kinds' state files include this file.

#include <string>
#include <string_view>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EnemyCharacter.h"

namespace Kelvane {

namespace EnemyStatesDetail {

// Every state turns the body toward where it goes or aims with this factor.
constexpr float kLookLerp = 5;

}  // namespace EnemyStatesDetail

/// Idle: the first predicate that holds of search, chase, attack changes to that state.
template <class HostState>
class EnemyCharacter::IdleStateOf : public HostState {
public:
    using HostState::HostState;
    void OnUpdate() override {
        EnemyCharacter& enemy = this->host;
        if (enemy.CanChangeStateToSearch())
            enemy.ChangeState(enemy.searchState.get());
        else if (enemy.CanChangeStateToChase())
            enemy.ChangeState(enemy.chaseState.get());
        else if (enemy.CanChangeStateToAttack())
            enemy.ChangeState(enemy.attackState.get());
    }
    std::string_view Name() const override { return "Idle"; }
};

/// Patrol: walks the waypoints in turn and stands each one's wait time before walking on; the
/// first of attack, chase, search that holds ends it. The kind moves and stops its body (Move, Stop)
/// and sets its agent's speed on entering.
template <class HostState>
class EnemyCharacter::PatrolStateOf : public HostState {
public:
    static constexpr float MinStopDistance = 1.0f;
    static constexpr std::string_view WaitSequenceID = "patrol";

    using HostState::HostState;
    void OnEnter() override {
        GoTo(destinationIndex);
        Move();
    }
    void OnExit() override { this->host.KillSequence(WaitSequenceID, false); }
    void OnUpdate() override {
        EnemyCharacter& enemy = this->host;
        eng::NavMeshAgent* agent = enemy.navmeshAgent.Get();
        if (agent)
            enemy.LookAtLerp(agent->steeringTarget(), EnemyStatesDetail::kLookLerp);
        if (enemy.CanChangeStateToAttack()) {
            enemy.ChangeState(enemy.attackState.get());
            return;
        }
        if (enemy.CanChangeStateToChase()) {
            enemy.ChangeState(enemy.chaseState.get());
            return;
        }
        if (enemy.CanChangeStateToSearch()) {
            enemy.ChangeState(enemy.searchState.get());
            return;
        }
        if (!agent || eng::Vector3::Distance(agent->destination(), enemy.GetPosition()) >= MinStopDistance)
            return;
        const auto& waypoints = enemy.GetWaypoints();
        const float waitTime = waypoints[destinationIndex].WaitTime;
        destinationIndex = (destinationIndex + 1) % static_cast<int>(waypoints.size());
        Stop();
        GoTo(destinationIndex);
        enemy.Sequence({enemy.Delay(waitTime), enemy.OnFinish([this] { Move(); })})
            .SetId(std::string(WaitSequenceID));
    }
    std::string_view Name() const override { return "Patrol"; }

protected:
    /// Walks on toward the current waypoint.
    virtual void Move() = 0;
    /// Stands at a waypoint.
    virtual void Stop() = 0;

private:
    void GoTo(int index) {
        EnemyCharacter& enemy = this->host;
        eng::NavMeshAgent* agent = enemy.navmeshAgent.Get();
        const eng::Transform* destination = enemy.GetWaypoints()[index].Destination.Get();
        if (agent && destination)
            agent->SetDestination(destination->position());
    }

    int destinationIndex = 0;
};

/// Search: goes where the player was last heard, re-targeting while the player is heard and not
/// seen. It ends idle at that spot without sight, in an attack once the attack predicate has held
/// for timeToStop seconds, or in a chase. The kind sets its speed and animator, then enters this.
template <class HostState>
class EnemyCharacter::SearchStateOf : public HostState {
public:
    static constexpr float stopDistance = 0.5f;
    static constexpr float timeToStop = 0.3f;

    using HostState::HostState;
    void OnEnter() override {
        RecalculateDestination();
        expiredTimeToAttackState = timeToStop;
    }
    void OnUpdate() override {
        EnemyCharacter& enemy = this->host;
        if (eng::NavMeshAgent* agent = enemy.navmeshAgent.Get())
            enemy.LookAtLerp(agent->steeringTarget(), EnemyStatesDetail::kLookLerp);
        if (CanChangeStateToIdle())
            enemy.ChangeState(enemy.idleState.get());
        else if (SearchAttackTestPasses())
            enemy.ChangeState(enemy.attackState.get());
        else if (enemy.CanChangeStateToChase())
            enemy.ChangeState(enemy.chaseState.get());
        else if (enemy.IsPlayerNoiseDetected() && !enemy.IsPlayerNoticedByRaycast())
            RecalculateDestination();
    }
    std::string_view Name() const override { return "Search"; }

private:
    void RecalculateDestination() {
        EnemyCharacter& enemy = this->host;
        playerPosition = enemy.PlayerPosition();
        if (eng::NavMeshAgent* agent = enemy.navmeshAgent.Get())
            agent->SetDestination(playerPosition);
    }
    bool CanChangeStateToIdle() {
        EnemyCharacter& enemy = this->host;
        return eng::Vector3::Distance(enemy.GetPosition(), playerPosition) <= stopDistance &&
               (!enemy.IsPlayerNoticedByRaycast() ||
                enemy.GetDistanceToPlayer() >= enemy.GetDetectionRadius());
    }
    bool SearchAttackTestPasses() {
        EnemyCharacter& enemy = this->host;
        if (enemy.CanChangeStateToAttack())
            expiredTimeToAttackState -= eng::Time::deltaTime();
        else
            expiredTimeToAttackState = timeToStop;
        return expiredTimeToAttackState < 0;
    }

    eng::Vector3 playerPosition;
    float expiredTimeToAttackState = 0;
};

/// Chase: runs after the player, re-targeting every fourth frame; ends in an attack, or in a
/// search once the player is out of sight or reach. The kind sets its speed and animator, then
/// enters this.
template <class HostState>
class EnemyCharacter::ChaseStateOf : public HostState {
public:
    using HostState::HostState;
    void OnEnter() override {
        EnemyCharacter& enemy = this->host;
        enemy.ResumeNavMeshAgent();
        if (eng::NavMeshAgent* agent = enemy.navmeshAgent.Get())
            agent->SetDestination(enemy.PlayerPosition());
    }
    void OnUpdate() override {
        EnemyCharacter& enemy = this->host;
        eng::NavMeshAgent* agent = enemy.navmeshAgent.Get();
        if (agent)
            enemy.LookAtLerp(agent->steeringTarget(), EnemyStatesDetail::kLookLerp);
        if (enemy.CanChangeStateToAttack())
            enemy.ChangeState(enemy.attackState.get());
        else if (!enemy.IsPlayerNoticedByRaycast() ||
                 enemy.GetDistanceToPlayer() > enemy.GetDetectionRadius())
            enemy.ChangeState(enemy.searchState.get());
        else if (agent && eng::Time::frameCount() % 4 == 0)
            agent->SetDestination(enemy.PlayerPosition());
    }
    std::string_view Name() const override { return "Chase"; }
};

}  // namespace Kelvane
