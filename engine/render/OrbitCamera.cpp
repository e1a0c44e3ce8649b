/*
 * Moves an object around a target by advancing an angle each LateUpdate and placing the object
 * from it. Start places it once before any turning. Place computes the position from the target
 * afresh, so a changed target or radius takes effect on the next update.
 */
#include "engine/render/OrbitCamera.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/Time.h"

namespace eng {

const EngineType<OrbitCamera, Behaviour> kOrbitCameraType("OrbitCamera");

void OrbitCamera::Reflect(TypeBuilder<OrbitCamera>& type) {
    type.Field<&OrbitCamera::target_>("target")
        .Field<&OrbitCamera::radius_>("radius")
        .Field<&OrbitCamera::height_>("height")
        .Field<&OrbitCamera::speed_>("speed")
        .Field<&OrbitCamera::startAngle_>("startAngle");
}

void OrbitCamera::Configure(Vector3 target, float radius, float height, float speed) {
    target_ = target;
    radius_ = radius;
    height_ = height;
    speed_ = speed;
}

void OrbitCamera::LateUpdate() {
    angle_ += speed_ * Time::deltaTime();
    Place();
}

void OrbitCamera::Place() {
    // The first placement takes the start angle; later ones keep the angle that LateUpdate has
    // built up.
    if (!placed_) {
        angle_ = startAngle_;
        placed_ = true;
    }
    // At angle 0 with the default sizes the offset is (0, 8, -20).
    const Vector3 offset = Quaternion::Euler(0, angle_, 0) * Vector3(0, height_, -radius_);
    transform().SetPosition(target_ + offset);
    transform().LookAt(target_);
}

}  // namespace eng
