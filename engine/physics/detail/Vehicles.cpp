#include "engine/physics/detail/Vehicles.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WheelSolver.h"

namespace eng::detail {
namespace {

// Rounds of grip over all wheels per sub-step: each wheel's grip moves the others' contacts.
constexpr int kGripRounds = 4;

Rigidbody* BodyOf(const WheelCollider& wheel) {
    return wheel.gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace

Vehicles::~Vehicles() {
    for (WheelCollider* wheel : wheels_) wheel->world_ = nullptr;
}

void Vehicles::Add(WheelCollider& wheel, PhysicsWorld& world) {
    if (wheel.world_)
        return;
    wheels_.push_back(&wheel);
    wheel.world_ = &world;
}

void Vehicles::Remove(WheelCollider& wheel) {
    std::erase(wheels_, &wheel);
    wheel.world_ = nullptr;
}

int Vehicles::Prepare() {
    owners_.clear();
    for (const WheelCollider* wheel : wheels_) owners_.push_back(BodyOf(*wheel));
    int most = 1;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        Rigidbody* body = owners_[i];
        if (!body)
            continue;
        // The body's setting is the one configured last on any of its wheels.
        const WheelCollider* setter = wheels_[i];
        for (std::size_t j = 0; j < wheels_.size(); ++j) {
            if (owners_[j] == body && wheels_[j]->substepStamp_ > setter->substepStamp_)
                setter = wheels_[j];
        }
        const bool slow = body->velocity().magnitude() < setter->substepThreshold_;
        most = std::max(most, slow ? setter->substepsBelow_ : setter->substepsAbove_);
    }
    return most;
}

void Vehicles::Drive(PhysicsWorld& world, float seconds) {
    const std::size_t count = wheels_.size();
    bodies_.assign(count, nullptr);
    contacts_.assign(count, WheelContact{});
    for (std::size_t i = 0; i < count; ++i) {
        bodies_[i] = owners_[i] ? world.ProxyOf(*owners_[i]) : nullptr;
        if (bodies_[i])
            WheelSolver::Suspend(*wheels_[i], *bodies_[i], world.dynamics(), world.layers(), seconds,
                                 contacts_[i]);
        else
            wheels_[i]->grounded_ = false;
    }
    for (int round = 0; round < kGripRounds; ++round) {
        for (std::size_t i = 0; i < count; ++i) {
            if (contacts_[i].grounded)
                WheelSolver::Grip(*bodies_[i], contacts_[i], seconds);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (bodies_[i])
            WheelSolver::Spin(*wheels_[i], *bodies_[i], contacts_[i], seconds);
    }
}

}  // namespace eng::detail
