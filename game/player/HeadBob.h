#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

class PlayerBehaviour;

/// Moves its object up and down in a sine wave while the player aims and moves. The offset is the
/// wave times `_bobbingAmount` times the frame time, so it stays small (about 0.0017 units at 60
/// frames a second); standing still puts the object back at its rest height and restarts the wave.
class HeadBob final : public eng::Behaviour {
public:
    static constexpr float kTwoPi = 6.2831855f;

    /// Phase advance of the wave, radians per second.
    float _bobbingSpeed = 12;
    float _bobbingAmount = 0.1f;
    /// The wave's phase, radians in [0, 2π].
    float _timer = 0;

    static void Reflect(eng::TypeBuilder<HeadBob>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void HeadBobPlay();

    eng::Vector3 _startLocalPosition;
    eng::Ref<PlayerBehaviour> _playerBehaviour;
};

}  // namespace Kelvane
