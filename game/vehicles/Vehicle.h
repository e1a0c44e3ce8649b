#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace Kelvane {

class WheelDrive;

/// A car the player can get into and drive: the seat and exit point, the engine's sound (its pitch
/// rising with speed while driven), the parking brake on getting out, and running soldiers and
/// zombies over. Sits on the car's root next to its Rigidbody and WheelDrive.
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

    /// Starts the engine's sound and releases the brakes.
    void PlayerGetIn();
    /// Stops the engine's sound and sets the parking brake on every wheel.
    void PlayerGetOut();

    /// The engine sound's pitch at `speed` units per second.
    static float PitchAt(float speed);

    static void Reflect(eng::TypeBuilder<Vehicle>& type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    eng::Routine ChangeSoundPitch();
    void OnGamePaused();
    void OnGameResumed();

    eng::Ref<eng::Rigidbody> _rigidbody;
    eng::Ref<WheelDrive> _wheelDrive;
    bool _isPlayerIn = false;
};

}  // namespace Kelvane
