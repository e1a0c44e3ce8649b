#pragma once

#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
}

namespace Kelvane {

/// Scenery that flies a closed circuit of check points for as long as the scene runs: it flies to a
/// point, turns there for 2 s to face the next one, and flies on; its rotor spins and its engine
/// sound stops while the game is paused. Moves only through its own tween sequences, in scaled time.
class Helicopter : public Zorvik::Core::Base {
public:
    struct CheckPoint {
        /// Where to fly; its rotation is the heading taken there.
        eng::Ref<eng::Transform> point;
        /// Seconds to fly the leg that ends here.
        float moveTime = 0;

        static void Reflect(eng::reflect::RecordBuilder<CheckPoint>& r) {
            r.Field<&CheckPoint::point>("point").Field<&CheckPoint::moveTime>("moveTime");
        }
    };

    eng::Ref<eng::Transform> rotor;
    eng::Ref<eng::AudioSource> motorSound;
    /// The circuit in flying order; the last point leads back to the first.
    std::vector<CheckPoint> points;
    /// Degrees per second.
    float rotorSpeed = 440;

    /// The point being flown to.
    const CheckPoint& NextPoint() const { return nextPoint; }
    int NextPointIndex() const { return nextPointIndex; }

    static void Reflect(eng::TypeBuilder<Helicopter>& type);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateNextPoint();
    void Move();
    void StopMotor();
    void PlayMotor();

    CheckPoint nextPoint;
    int nextPointIndex = 0;
};

}  // namespace Kelvane
