#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// Keeps its object `height` above its parent's origin and `towardCamera` nearer the main camera,
/// upright and turned as that camera is, so that a label on an object that turns and tumbles (a world
/// canvas over a grenade in the hand or in flight) stays readable and in front of what the object is
/// held by. Without a parent it stays where it is; without a camera it keeps its rotation.
class FloatingLabel : public eng::Behaviour {
public:
    /// Metres above the parent's origin, along the world's up.
    float height = 0.2f;
    /// Metres from there toward the camera.
    float towardCamera = 0;

    static void Reflect(eng::TypeBuilder<FloatingLabel>& type);

protected:
    void LateUpdate() override;
};

}  // namespace Kelvane
