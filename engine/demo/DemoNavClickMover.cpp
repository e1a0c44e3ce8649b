#include "engine/demo/DemoNavClickMover.h"

#include "engine/core/math/Ray.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {

const EngineType<DemoNavClickMover, Behaviour> kDemoNavClickMoverType("DemoNavClickMover");

}  // namespace

void DemoNavClickMover::Reflect(TypeBuilder<DemoNavClickMover>& type) {
    type.Field<&DemoNavClickMover::maxDistance_>("maxDistance");
}

void DemoNavClickMover::Update() {
    if (!Input::GetMouseButtonDown(0))
        return;
    const Camera* camera = Camera::main();
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!camera || !agent)
        return;
    const Vector2 pointer = Input::mousePosition();
    const Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, &hit, maxDistance_))
        agent->SetDestination(hit.point);
}

}  // namespace eng
