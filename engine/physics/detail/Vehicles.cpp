#include "engine/physics/detail/Vehicles.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WheelSolver.h"

namespace eng::detail {
namespace {

// Rounds of grip over all wheels per sub-step: each wheel's grip moves the others' contacts.
constexpr int kGripRounds = 4;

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
    const auto at = std::find(wheels_.begin(), wheels_.end(), &wheel);
    if (at == wheels_.end())
        return;
    const auto index = at - wheels_.begin();
    if (index < static_cast<std::ptrdiff_t>(solved_.size()))
        solved_.erase(solved_.begin() + index);
    wheels_.erase(at);
    wheel.world_ = nullptr;
}

Rigidbody* Vehicles::OwnerOf(const WheelCollider& wheel, std::uint64_t bodyChanges, Owner& owner) {
    if (owner.length > 0 && owner.bodyChanges == bodyChanges) {
        const Transform* link = &wheel.transform();
        std::size_t i = 0;
        while (i < owner.length && link == owner.chain[i]) {
            link = link->parent();
            ++i;
        }
        if (i == owner.length)
            return owner.body;
    }
    owner = Owner{};
    owner.body = wheel.gameObject().GetComponentInParent<Rigidbody>();
    owner.bodyChanges = bodyChanges;
    if (!owner.body)
        return nullptr;
    const Transform* link = &wheel.transform();
    for (std::size_t i = 0; link && i < owner.chain.size(); ++i, link = link->parent()) {
        owner.chain[i] = link;
        if (link == &owner.body->transform()) {
            owner.length = i + 1;
            break;
        }
    }
    return owner.body;
}

bool Vehicles::KeepAwake(const WheelCollider& wheel, BodyProxy& body, Controls& controls) {
    const bool changed =
        !controls.known || controls.brake != wheel.brakeTorque_ || controls.steer != wheel.steerAngle_;
    controls = {true, wheel.brakeTorque_, wheel.steerAngle_};
    if (changed || wheel.motorTorque_ != 0)
        body.body->activate(true);
    return body.body->isActive();
}

int Vehicles::Prepare(PhysicsWorld& world) {
    solved_.resize(wheels_.size());
    settings_.clear();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const WheelCollider& wheel = *wheels_[i];
        Solved& solved = solved_[i];
        Rigidbody* body = OwnerOf(wheel, world.bodyChanges(), solved.owner);
        solved.body = body ? world.ProxyOf(*body) : nullptr;
        if (!solved.body)
            continue;
        solved.mount = WheelSolver::Mount(wheel, *body);
        if (!KeepAwake(wheel, *solved.body, solved.controls))
            continue;
        const auto setting = std::find_if(settings_.begin(), settings_.end(),
                                          [body](const BodySetting& s) { return s.body == body; });
        if (setting == settings_.end())
            settings_.push_back({body, &wheel});
        else if (wheel.substepStamp_ > setting->setter->substepStamp_)
            setting->setter = &wheel;
    }
    int most = 1;
    for (const BodySetting& setting : settings_) {
        const WheelCollider& setter = *setting.setter;
        const bool slow = setting.body->velocity().magnitude() < setter.substepThreshold_;
        most = std::max(most, slow ? setter.substepsBelow_ : setter.substepsAbove_);
    }
    return most;
}

void Vehicles::Drive(PhysicsWorld& world, float seconds) {
    const std::size_t count = wheels_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Solved& solved = solved_[i];
        solved.contact = WheelContact{};
        // Bullet puts bodies to sleep, and wakes them, within its steps.
        solved.resting = solved.body && !solved.body->body->isActive();
        if (!solved.body)
            wheels_[i]->grounded_ = false;
        else if (!solved.resting)
            WheelSolver::Suspend(*wheels_[i], solved.mount, *solved.body, world.broadphaseQuery(),
                                 world.layers(), seconds, solved.contact);
    }
    for (int round = 0; round < kGripRounds; ++round) {
        for (Solved& solved : solved_) {
            if (solved.contact.grounded)
                WheelSolver::Grip(*solved.body, solved.contact, seconds);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (solved_[i].body && !solved_[i].resting)
            WheelSolver::Spin(*wheels_[i], *solved_[i].body, solved_[i].contact, seconds);
    }
}

}  // namespace eng::detail
