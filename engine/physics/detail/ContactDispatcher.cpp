#include "engine/physics/detail/ContactDispatcher.h"

#include "engine/core/log/Guarded.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"

namespace eng::detail {
namespace {

template <class Call>
void ForEachListener(GameObject& to, const Object& other, Call call) {
    const ObjectHandle receiver = to.Handle();
    const ObjectHandle subject = other.Handle();
    for (std::size_t i = 0;; ++i) {
        if (!Object::Resolve(receiver) || !Object::Resolve(subject) || i >= to.components().size())
            return;
        auto* behaviour = to.components()[i]->AsBehaviour();
        if (behaviour && behaviour->isActiveAndEnabled())
            Guarded([&] { call(*behaviour); });
    }
}

}  // namespace

void ContactDispatcher::SendTrigger(GameObject& to, ContactPhase phase, Collider& other) {
    ForEachListener(to, other, [&](Behaviour& b) {
        switch (phase) {
            case ContactPhase::Enter:
                b.OnTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                b.OnTriggerStay(other);
                break;
            case ContactPhase::Exit:
                b.OnTriggerExit(other);
                break;
        }
    });
}

void ContactDispatcher::SendCollision(GameObject& to, ContactPhase phase, const Collision& collision) {
    ForEachListener(to, *collision.collider, [&](Behaviour& b) {
        switch (phase) {
            case ContactPhase::Enter:
                b.OnCollisionEnter(collision);
                break;
            case ContactPhase::Stay:
                b.OnCollisionStay(collision);
                break;
            case ContactPhase::Exit:
                b.OnCollisionExit(collision);
                break;
        }
    });
}

void ContactDispatcher::SendControllerHit(GameObject& to, const ControllerColliderHit& hit) {
    ForEachListener(to, *hit.collider, [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
}

}  // namespace eng::detail
