/*
 * Moves the target, the bullets and the agents once per fixed step, in that order, so bullets and
 * agents both work with the target's new place. Configure must run before the first step: it
 * stores the arena and sizes walkers_ to match its agents index by index. Bullets are plain
 * records that are reused by firing them again, so their number stays constant. The counters and
 * time samples build up over the run for the report.
 */
#include "CrowdScenario.h"

#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kTargetRadius = 40;  // metres from the centre
constexpr float kTargetSpeed = 2;    // metres per second along the circle
constexpr float kEyeHeight = 1.6f;
constexpr float kViewCone = 0.5f;  // cosine of the half angle (60 degrees)
constexpr int kReplanSteps = 4;
constexpr float kBulletSpeed = 60;      // metres per second
constexpr float kBulletRange = 120;     // metres
constexpr float kBulletSpread = 0.05f;  // radians, either way
constexpr float kGroundPress = 2;       // metres per second down while grounded

}  // namespace

void CrowdScenario::Configure(CrowdArena& arena, int bullets, std::uint32_t seed) {
    arena_ = &arena;
    random_.InitState(seed ^ 0x5eedu);
    walkers_.assign(arena.agents.size(), {});
    bullets_.assign(static_cast<std::size_t>(bullets), {});
    // Puts the target at (0, 0, 40), angle 0 on its circle, before the first bullets aim at it.
    MoveTarget(0);
    for (Bullet& bullet : bullets_) {
        Fire(bullet);
        // Spread the first volley along the bullets' range, so that they do not all end at once.
        bullet.flown = random_.Range(0.0f, kBulletRange);
    }
}

void CrowdScenario::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    MoveTarget(dt);
    auto start = TimeSamples::Clock::now();
    FlyBullets(dt);
    // The returned time opens the agents' stretch. MoveTarget falls in neither sample.
    start = bulletTimes_.AddSince(start);
    StepAgents(dt);
    agentTimes_.AddSince(start);
    ++step_;
}

void CrowdScenario::MoveTarget(float dt) {
    // Speed over radius is 2 / 40 = 0.05 radians per second, so 1200 steps of 1/60 s cover one
    // radian, 40 m of the circle.
    targetAngle_ += kTargetSpeed / kTargetRadius * dt;
    arena_->target->transform().SetPosition(
        {kTargetRadius * std::sin(targetAngle_), 0, kTargetRadius * std::cos(targetAngle_)});
}

// Needs at least one agent in the arena, as the shooter's index is drawn from the list's size.
void CrowdScenario::Fire(Bullet& bullet) {
    const auto& agents = arena_->agents;
    const eng::Vector3 muzzle =
        agents[static_cast<std::size_t>(random_.Range(0, static_cast<int>(agents.size())))]
            .controller->transform()
            .position() +
        eng::Vector3{0, kEyeHeight, 0};
    const eng::Vector3 aim = arena_->target->transform().position() + eng::Vector3{0, 1, 0} - muzzle;
    // The heading is measured from +Z towards +X, hence atan2(x, z), and the velocity below uses
    // sine for x and cosine for z to match. A spread of 0.05 radians shifts the shot by about 2 m
    // at 40 m.
    const float heading = std::atan2(aim.x, aim.z) + random_.Range(-kBulletSpread, kBulletSpread);
    const float pitch =
        std::atan2(aim.y, std::hypot(aim.x, aim.z)) + random_.Range(-kBulletSpread, kBulletSpread);
    bullet.position = muzzle;
    bullet.velocity = eng::Vector3{std::sin(heading) * std::cos(pitch), std::sin(pitch),
                                   std::cos(heading) * std::cos(pitch)} *
                      kBulletSpeed;
    bullet.flown = 0;
}

void CrowdScenario::FlyBullets(float dt) {
    eng::RaycastHit hit;
    for (Bullet& bullet : bullets_) {
        // A step of 1/60 s flies 1 m. Testing the whole segment, not just its end, keeps a bullet
        // from skipping over something thin.
        const eng::Vector3 next = bullet.position + bullet.velocity * dt;
        if (eng::Physics::Linecast(bullet.position, next, &hit)) {
            ++bulletHits_;
            // Fire resets the position and the distance flown; the new shot first moves on the
            // next step.
            Fire(bullet);
            continue;
        }
        bullet.position = next;
        bullet.flown += kBulletSpeed * dt;
        if (bullet.flown > kBulletRange)
            Fire(bullet);
    }
}

void CrowdScenario::StepAgents(float dt) {
    const eng::CapsuleCollider* target = arena_->target.Get();
    const eng::Vector3 targetFeet = target->transform().position();
    const eng::Vector3 targetChest = targetFeet + eng::Vector3{0, 1, 0};
    const float gravity = eng::Physics::gravity().y;
    eng::RaycastHit hit;
    for (std::size_t i = 0; i < arena_->agents.size(); ++i) {
        eng::NavMeshAgent& agent = *arena_->agents[i].agent;
        eng::CharacterController& controller = *arena_->agents[i].controller;
        eng::Transform& body = controller.transform();
        const eng::Vector3 feet = body.position();

        // The first thing hit must be the target itself, so a box in between hides it. The ray is
        // cast whether or not the target is in the cone, so the number of rays does not depend on
        // where agents face.
        const bool rayMeetsTarget =
            eng::Physics::Linecast(feet + eng::Vector3{0, kEyeHeight, 0}, targetChest, &hit) &&
            hit.collider == target;
        ++sightRays_;
        eng::Vector3 toTarget{targetFeet.x - feet.x, 0, targetFeet.z - feet.z};
        const float distance = toTarget.magnitude();
        // The distance check comes first and guards the division when an agent stands exactly on
        // the target.
        const bool inCone =
            distance > 0 && eng::Vector3::Dot(body.forward(), toTarget / distance) >= kViewCone;
        sightings_ += rayMeetsTarget && inCone;

        // With 97 agents, step 0 replans agents 0, 4 and so on up to 96, 25 in all; each of the
        // next three steps takes 24 others.
        if ((step_ + static_cast<std::int64_t>(i)) % kReplanSteps == 0)
            agent.SetDestination(targetFeet);

        Walker& walker = walkers_[i];
        // Fall speed counts downwards, so a negative gravity is subtracted to raise it: -9.81 adds
        // 0.16 per 1/60 s. On the ground it returns to a small press that keeps the body in
        // contact, not to zero.
        walker.fallSpeed = controller.isGrounded() ? kGroundPress : walker.fallSpeed - gravity * dt;
        const eng::Vector3 steer = agent.velocity();
        controller.Move(eng::Vector3{steer.x, -walker.fallSpeed, steer.z} * dt);
        // Read after Move, since a collision may have stopped the body short of where the agent
        // steered it.
        agent.SetNextPosition(body.position());
    }
}
