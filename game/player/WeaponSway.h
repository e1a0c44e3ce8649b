#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace Kelvane {

class PlayerBehaviour;

/// While the player aims, lets the object it sits on (a held weapon's visual) lag behind the look
/// input; when aiming stops it snaps back to its rest position.
class WeaponSway : public Zorvik::Core::Base {
public:
    float _amount = 0.005f;
    float _maxAmount = 0.03f;
    float _smooth = 6;

    static void Reflect(eng::TypeBuilder<WeaponSway>& type);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool onceSet = false;
    eng::Vector3 _initialPosition;
    eng::Vector3 _currentVelocity;
    eng::Ref<PlayerBehaviour> _playerBehaviour;
};

}  // namespace Kelvane
