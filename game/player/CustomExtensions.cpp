#include "game/player/CustomExtensions.h"

#include <cmath>

#include "engine/core/object/Transform.h"

namespace Kelvane {

float CustomExtensions::WrapAngle(float angle) {
    const float r = std::fmod(angle, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

void CustomExtensions::AnulateRotationExceptY(eng::Transform& transform) {
    transform.SetEulerAngles({0, transform.eulerAngles().y, 0});
}

}  // namespace Kelvane
