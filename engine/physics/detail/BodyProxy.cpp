/*
 * Defines the special members where Bullet's types are complete, as `unique_ptr` needs.
 */
#include "engine/physics/detail/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

namespace eng::detail {

BodyProxy::BodyProxy() = default;
BodyProxy::~BodyProxy() = default;

}  // namespace eng::detail
