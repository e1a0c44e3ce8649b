#include "game/player/WeaponSway.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void WeaponSway::Reflect(eng::TypeBuilder<WeaponSway>& type) {
    type.Field<&WeaponSway::_amount>("_amount")
        .Field<&WeaponSway::_maxAmount>("_maxAmount")
        .Field<&WeaponSway::_smooth>("_smooth");
}

void WeaponSway::Start() {
    _playerBehaviour = PlayerBehaviour::GetInstance();
    _initialPosition = transform().localPosition();
}

void WeaponSway::LateUpdate() {
    const PlayerBehaviour* player = _playerBehaviour.Get();
    if (!player)
        return;
    if (!player->IsAiming()) {
        if (!onceSet) {
            onceSet = true;
            transform().SetLocalPosition(_initialPosition);
        }
        return;
    }
    onceSet = false;
    const float x =
        eng::Mathf::Clamp(-InputController::HorizontalRotation() * _amount, -_maxAmount, _maxAmount);
    const float y =
        eng::Mathf::Clamp(-InputController::VerticalRotation() * _amount, -_maxAmount, _maxAmount);
    const float dt = eng::Time::deltaTime();
    transform().SetLocalPosition(
        eng::Vector3::SmoothDamp(transform().localPosition(), _initialPosition + eng::Vector3{x, y, 0},
                                 _currentVelocity, dt * _smooth, eng::Mathf::Infinity, dt));
}

}  // namespace Kelvane
