#include "engine/demo/DemoCarDriver.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
namespace {

const EngineType<DemoCarDriver, Behaviour> kDemoCarDriverType("DemoCarDriver");

float KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
    const bool minus = Input::GetKey(negative) || Input::GetKey(negativeAlt);
    const bool plus = Input::GetKey(positive) || Input::GetKey(positiveAlt);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

}  // namespace

void DemoCarDriver::Reflect(TypeBuilder<DemoCarDriver>& type) {
    type.Field<&DemoCarDriver::motorTorque_>("motorTorque")
        .Field<&DemoCarDriver::brakeTorque_>("brakeTorque")
        .Field<&DemoCarDriver::coastTorque_>("coastTorque")
        .Field<&DemoCarDriver::maxSteerAngle_>("maxSteerAngle");
}

void DemoCarDriver::Start() {
    for (WheelCollider* wheel : gameObject().GetComponentsInChildren<WheelCollider>()) {
        const bool ahead = transform().InverseTransformPoint(wheel->transform().position()).z > 0;
        (ahead ? front_ : rear_).push_back(wheel);
    }
}

void DemoCarDriver::Update() {
    const float drive = KeyAxis(KeyCode::DownArrow, KeyCode::K, KeyCode::UpArrow, KeyCode::I);
    const float steer = KeyAxis(KeyCode::LeftArrow, KeyCode::J, KeyCode::RightArrow, KeyCode::L);
    const bool braking = Input::GetKey(KeyCode::Space);
    const float brake = braking ? brakeTorque_ : drive == 0 ? coastTorque_ : 0;
    for (const Ref<WheelCollider>& ref : front_) {
        WheelCollider* wheel = ref.Get();
        if (!wheel)
            continue;
        wheel->SetSteerAngle(steer * maxSteerAngle_);
        wheel->SetBrakeTorque(brake);
    }
    for (const Ref<WheelCollider>& ref : rear_) {
        WheelCollider* wheel = ref.Get();
        if (!wheel)
            continue;
        wheel->SetMotorTorque(braking ? 0 : drive * motorTorque_);
        wheel->SetBrakeTorque(brake);
    }
}

void DemoCarDriver::LateUpdate() {
    // A cylinder stands along its own Y; a tyre's axle runs along the wheel's X.
    const Quaternion axle = Quaternion::Euler(0, 0, 90);
    for (const auto* wheels : {&front_, &rear_}) {
        for (const Ref<WheelCollider>& ref : *wheels) {
            const WheelCollider* wheel = ref.Get();
            if (!wheel || wheel->transform().childCount() == 0)
                continue;
            Transform& object = wheel->transform();
            Vector3 position;
            Quaternion rotation;
            wheel->GetWorldPose(position, rotation);
            object.GetChild(0)->SetPositionAndRotation(position, rotation * axle);
        }
    }
}

}  // namespace eng
