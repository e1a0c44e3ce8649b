#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Transform;
}

namespace Kelvane {

class PlayerBehaviour;

/// How an enemy perceives the player: a view cone, a sight line from its eyes and the player's
/// noise. The cone and the sight line are computed at most once per frame and kept for the rest of
/// it, since a state asks several predicates that share them.
class EnemySenses {
public:
    /// The player within `fov` degrees of the body's forward direction.
    bool IsPlayerInFieldOfView(const PlayerBehaviour& player, const eng::Transform& body, float fov);
    /// The sight line from `eyes` (from `body` while `eyes` is unset) to one metre above the
    /// player's feet stops at the player, or at a vehicle while the player drives.
    bool IsPlayerNoticedByRaycast(const PlayerBehaviour& player, const eng::Ref<eng::Transform>& eyes,
                                  const eng::Transform& body, eng::LayerMask layers);
    /// The player's noise reaches farther than the distance to it.
    static bool IsPlayerNoiseDetected(const PlayerBehaviour& player, eng::Vector3 from);

    bool cachedIsPlayerRaycasted = false;
    std::int64_t cachedRaycastFrame = -1;
    eng::RaycastHit playerRaycastHit;
    /// End and start of the last sight line.
    eng::Vector3 playerPos;
    eng::Vector3 visionPos;
    bool cachedIsPlayerInFOV = false;
    std::int64_t cachedFOVFrame = -1;
};

}  // namespace Kelvane
