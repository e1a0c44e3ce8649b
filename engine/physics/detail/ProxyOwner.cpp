#include "engine/physics/detail/ProxyOwner.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"

namespace eng::detail {
namespace {

constexpr int kColliderOwner = 1;
constexpr int kBodyOwner = 2;

}  // namespace

void SetOwner(btCollisionObject& object, ColliderProxy& proxy) {
    object.setUserPointer(&proxy);
    object.setUserIndex(kColliderOwner);
}

void SetOwner(btCollisionObject& object, BodyProxy& body) {
    object.setUserPointer(&body);
    object.setUserIndex(kBodyOwner);
}

BodyProxy* BodyOwner(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyOwner ? static_cast<BodyProxy*>(object.getUserPointer()) : nullptr;
}

ColliderProxy* ColliderOwner(const btCollisionObject& object) {
    return object.getUserIndex() == kColliderOwner ? static_cast<ColliderProxy*>(object.getUserPointer())
                                                   : nullptr;
}

ColliderProxy* ColliderHit(const btCollisionObject& object, int child) {
    if (BodyProxy* body = BodyOwner(object)) {
        if (child < 0 || child >= static_cast<int>(body->parts.size()))
            return body->parts.size() == 1 ? body->parts[0] : nullptr;
        return body->parts[static_cast<std::size_t>(child)];
    }
    return ColliderOwner(object);
}

}  // namespace eng::detail
