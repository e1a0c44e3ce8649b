#include "game/player/HeadBob.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void HeadBob::Reflect(eng::TypeBuilder<HeadBob>& type) {
    type.Field<&HeadBob::_bobbingSpeed>("_bobbingSpeed").Field<&HeadBob::_bobbingAmount>("_bobbingAmount");
}

void HeadBob::Start() {
    _playerBehaviour = PlayerBehaviour::GetInstance();
    _startLocalPosition = transform().localPosition();
}

void HeadBob::Update() {
    HeadBobPlay();
}

void HeadBob::HeadBobPlay() {
    // A scene without a player never aims.
    const PlayerBehaviour* player = _playerBehaviour.Get();
    if (!player || !player->IsAiming())
        return;
    const float dt = eng::Time::deltaTime();
    if (dt == 0)
        return;
    const eng::Vector3 local = transform().localPosition();
    const float h = InputController::HorizontalMovement();
    const float v = InputController::VerticalMovement();
    float height = _startLocalPosition.y;
    if (h == 0 && v == 0) {
        _timer = 0;
    } else {
        // The wave of the phase before this frame's advance: the first moving frame stays at rest.
        const float wave = std::sin(_timer);
        _timer += _bobbingSpeed * dt;
        if (_timer > kTwoPi)
            _timer -= kTwoPi;
        if (wave != 0)
            height += wave * _bobbingAmount * dt * eng::Mathf::Clamp01(std::abs(h) + std::abs(v));
    }
    transform().SetLocalPosition({local.x, height, local.z});
}

}  // namespace Kelvane
