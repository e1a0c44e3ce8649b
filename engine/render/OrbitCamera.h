#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Moves its object on a circle around `target` and keeps it looking there: for demo scenes.
class OrbitCamera final : public Behaviour {
public:
    /// Circles `target` at `radius` world units out and `height` above, turning `speed` degrees a
    /// second clockwise seen from above.
    void Configure(Vector3 target, float radius, float height, float speed);

    static void Reflect(TypeBuilder<OrbitCamera>& type);

protected:
    void Start() override { Place(); }
    void LateUpdate() override;

private:
    void Place();

    Vector3 target_;
    float radius_ = 20;     // world units from the target, horizontally
    float height_ = 8;      // world units above the target
    float speed_ = 10;      // degrees per second, clockwise seen from above
    float startAngle_ = 0;  // degrees; 0 is on the target's -Z side
    float angle_ = 0;
    bool placed_ = false;
};

}  // namespace eng
