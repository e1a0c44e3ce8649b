#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class WheelCollider;

/// Drives the car on its object for demonstrations, from keys that leave W, A, S and D free: the
/// up and down arrows (or I and K) drive forward and back, left and right (or J and L) steer, Space
/// brakes. The car's WheelColliders are found below its object when it starts; those ahead of the
/// object's origin steer, the ones behind it drive. Each wheel object's first child, if it has
/// one, is its visible tyre and is put where the wheel is every frame (turned so that a cylinder,
/// upright in its own space, rolls along the car).
class DemoCarDriver final : public Behaviour {
public:
    static void Reflect(TypeBuilder<DemoCarDriver>& type);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    float motorTorque_ = 900;   // newton-metres on each driven wheel
    float brakeTorque_ = 4000;  // newton-metres on every wheel while braking
    float coastTorque_ = 250;   // rolling resistance and engine braking while coasting
    float maxSteerAngle_ = 30;  // degrees
    std::vector<Ref<WheelCollider>> front_;
    std::vector<Ref<WheelCollider>> rear_;
};

}  // namespace eng
