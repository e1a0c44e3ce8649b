#pragma once

#include <cstdint>
#include <vector>

#include "CrowdArena.h"
#include "TimeSamples.h"
#include "engine/core/math/RandomGenerator.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"

/// What the crowd scenario does each fixed step, timed part by part: the target runs on along its
/// circle; every bullet tests the segment it flies this step (Physics.Linecast) and is fired
/// again from an agent at the target when it hits something or has flown its range; and every
/// agent casts a sight ray to the target, tests its view cone, asks for a new path every fourth
/// step (the agents staggered over the four) and moves its CharacterController by the agent's
/// velocity and gravity, then tells the agent where it got to.
class CrowdScenario final : public eng::Behaviour {
public:
    void Configure(CrowdArena& arena, int bullets, std::uint32_t seed);

    const TimeSamples& agentTimes() const { return agentTimes_; }
    const TimeSamples& bulletTimes() const { return bulletTimes_; }
    /// Sight rays that met the target with it inside the view cone, and all of them.
    std::int64_t sightings() const { return sightings_; }
    std::int64_t sightRays() const { return sightRays_; }
    std::int64_t bulletHits() const { return bulletHits_; }

protected:
    void FixedUpdate() override;

private:
    struct Bullet {
        eng::Vector3 position;
        eng::Vector3 velocity;
        float flown = 0;
    };
    struct Walker {
        float fallSpeed = 0;  // metres per second, downwards
    };

    void MoveTarget(float dt);
    void FlyBullets(float dt);
    void Fire(Bullet& bullet);
    void StepAgents(float dt);

    CrowdArena* arena_ = nullptr;
    eng::RandomGenerator random_;
    std::vector<Bullet> bullets_;
    std::vector<Walker> walkers_;
    std::int64_t step_ = 0;
    float targetAngle_ = 0;
    TimeSamples agentTimes_;
    TimeSamples bulletTimes_;
    std::int64_t sightings_ = 0;
    std::int64_t sightRays_ = 0;
    std::int64_t bulletHits_ = 0;
};
