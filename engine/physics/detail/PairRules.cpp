#include "engine/physics/detail/PairRules.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/ProxyOwner.h"

namespace eng::detail {
namespace {

Mover MoverOf(const BodyProxy& body) {
    return body.rigidbody->isKinematic() ? Mover::Kinematic : Mover::Dynamic;
}

bool MovesOrIsController(Mover m) {
    return m != Mover::Static;
}

}  // namespace

PairSide SideOf(const ColliderProxy& proxy) {
    PairSide side;
    side.trigger = proxy.role == ProxyRole::Trigger;
    side.body = proxy.body;
    side.layer = proxy.collider->gameObject().layer();
    if (proxy.role == ProxyRole::Controller) {
        side.mover = Mover::Controller;
        side.ghost = proxy.ghost;
    } else if (proxy.body)
        side.mover = MoverOf(*proxy.body);
    return side;
}

PairSide SideOf(const btCollisionObject& object) {
    if (const BodyProxy* body = BodyOwner(object)) {
        PairSide side;
        side.mover = MoverOf(*body);
        side.body = body;
        side.layer = body->rigidbody->gameObject().layer();
        return side;
    }
    return SideOf(*ColliderOwner(object));
}

bool ShouldCollide(const PairSide& a, const PairSide& b, const LayerMatrix& layers) {
    if (a.body && a.body == b.body)
        return false;
    if (!layers.Collide(a.layer, b.layer))
        return false;
    if (a.trigger || b.trigger)
        return MovesOrIsController(a.mover) || MovesOrIsController(b.mover);
    if (a.ghost || b.ghost)
        return false;
    return a.mover == Mover::Dynamic || b.mover == Mover::Dynamic;
}

bool BlocksController(int layer, const PairSide& other, const LayerMatrix& layers) {
    return !other.trigger && !other.ghost && layers.Collide(layer, other.layer);
}

Report ReportFor(const PairSide& a, const PairSide& b) {
    if (a.trigger || b.trigger)
        return MovesOrIsController(a.mover) || MovesOrIsController(b.mover) ? Report::Trigger : Report::None;
    // A body running into a character controller reports it on both sides (a car hitting a
    // soldier); a controller's own moves report through its hits instead.
    return a.mover == Mover::Dynamic || b.mover == Mover::Dynamic ? Report::Collision : Report::None;
}

}  // namespace eng::detail
