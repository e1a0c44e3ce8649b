#include "engine/demo/DemoCharacterWalker.h"

#include <algorithm>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

const EngineType<DemoCharacterWalker, Behaviour> kDemoCharacterWalkerType("DemoCharacterWalker");

// Standing, the walker still presses down this fast, so that it follows the ground down slopes
// and steps and stays grounded.
constexpr float kGroundPress = 2;

}  // namespace

void DemoCharacterWalker::Reflect(TypeBuilder<DemoCharacterWalker>& type) {
    type.Field<&DemoCharacterWalker::speed_>("speed").Field<&DemoCharacterWalker::turnSpeed_>("turnSpeed");
}

void DemoCharacterWalker::Update() {
    CharacterController* controller = GetComponent<CharacterController>();
    if (!controller || !controller->isActiveAndEnabled())
        return;
    const float dt = Time::deltaTime();
    Vector3 walk{
        static_cast<float>(Input::GetKey(KeyCode::D)) - static_cast<float>(Input::GetKey(KeyCode::A)), 0,
        static_cast<float>(Input::GetKey(KeyCode::W)) - static_cast<float>(Input::GetKey(KeyCode::S))};
    if (walk.sqrMagnitude() > 0)
        walk = walk.normalized() * speed_;
    fallSpeed_ = controller->isGrounded() ? kGroundPress : fallSpeed_ - Physics::gravity().y * dt;
    controller->Move((walk + Vector3::down * fallSpeed_) * dt);
    if (walk.sqrMagnitude() > 0) {
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(),
                                                          Quaternion::LookRotation(walk), turnSpeed_ * dt));
    }
}

}  // namespace eng
