#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
}

namespace Kelvane {

/// A car the player can get into and drive.
class Vehicle : public Zorvik::Core::Base {
public:
    /// The driver's seat: the player's pose follows it while driving.
    eng::Ref<eng::Transform> playerSit;
    /// Where the player stands after getting out.
    eng::Ref<eng::Transform> playerStand;
    /// The engine's sound; may be empty.
    eng::Ref<eng::AudioSource> idleSound;

    /// Whether the player drives this car.
    bool IsPlayerIn() const { return _isPlayerIn; }

    static void Reflect(eng::TypeBuilder<Vehicle>& type);

private:
    bool _isPlayerIn = false;
};

}  // namespace Kelvane
