#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Kelvane {
class EnemyBehaviour;
class PlayerBehaviour;
}  // namespace Kelvane

/// The soldiers scenario's world: the crowd arena's floor, boxes and nav mesh, the player prefab
/// near the centre and soldier prefabs 8-60 m round it facing it, placed by the seed. The enemy
/// bullet prefab's template does no damage here, so that the player lives through the run and the
/// soldiers keep fighting.
struct SoldierYard {
    /// Builds it in the current world; false, with a line on stderr, when the bake fails or a
    /// prefab does not load.
    bool Build(std::uint32_t seed, int soldiers);

    eng::Ref<Kelvane::PlayerBehaviour> player;
    std::vector<eng::Ref<Kelvane::EnemyBehaviour>> soldiers;
    /// The soldiers' guns' muzzles.
    std::vector<eng::Transform*> muzzles;
    const eng::GameObject* bullet = nullptr;
};
