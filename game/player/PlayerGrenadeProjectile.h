#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"

namespace eng {
class LineRenderer;
}

namespace Kelvane {

/// Draws the predicted flight of the grenade in hand, from the throw's start to its release, as a
/// line through world points a fixed flight time apart that ends where the flight meets the player's
/// shooting layers.
class PlayerGrenadeProjectile : public Zorvik::Core::Base {
public:
    static constexpr float timeStep = 0.06f;
    /// An arc that meets nothing ends after this many points (6 s of flight).
    static constexpr int maxPoints = 101;

    eng::Ref<eng::LineRenderer> lineRenderer;

    /// The flight from `startPoint` at `velocity` under the world's vertical gravity: the start,
    /// then a point every timeStep until a segment meets the player's shooting layers (the last point
    /// is that hit) or maxPoints are found. Empty-handed without a player.
    std::vector<eng::Vector3> CalculateGrenadePositions(const eng::Vector3& startPoint,
                                                        const eng::Vector3& velocity) const;
    static eng::Vector3 CalculatePositionInTime(const eng::Vector3& startPoint, const eng::Vector3& velocity,
                                                float time);

    static void Reflect(eng::TypeBuilder<PlayerGrenadeProjectile>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerStartGrenadeThrow();
    void OnPlayerFinishGreandeThrow();
    eng::Routine Predict();

    eng::RoutineHandle throwRoutine;
};

}  // namespace Kelvane
