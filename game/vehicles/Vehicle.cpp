#include "game/vehicles/Vehicle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/Layers.h"
#include "game/vehicles/WheelDrive.h"

namespace Kelvane {

using Zorvik::Events;

void Vehicle::Reflect(eng::TypeBuilder<Vehicle>& type) {
    type.Field<&Vehicle::playerSit>("playerSit")
        .Field<&Vehicle::playerStand>("playerStand")
        .Field<&Vehicle::idleSound>("idleSound");
}

void Vehicle::Awake() {
    // The enemies' hit parts are kinematic boxes on their bones, there for bullets. A car meeting
    // them would stop as at a post and be shoved by a falling corpse; it meets the enemy's capsule,
    // which is what runs the enemy over.
    eng::Physics::IgnoreLayerCollision(eng::Layers::NameToLayer(Layers::Vehicle),
                                       eng::Layers::NameToLayer(Layers::EnemyDamagable));
    _rigidbody = GetComponent<eng::Rigidbody>();
    _wheelDrive = GetComponent<WheelDrive>();
    Events::GamePaused += {this, &Vehicle::OnGamePaused};
    Events::GameResumed += {this, &Vehicle::OnGameResumed};
    Events::GameFinished += {this, &Vehicle::OnGamePaused};
}

void Vehicle::OnDestroy() {
    Events::GamePaused -= {this, &Vehicle::OnGamePaused};
    Events::GameResumed -= {this, &Vehicle::OnGameResumed};
    Events::GameFinished -= {this, &Vehicle::OnGamePaused};
}

void Vehicle::PlayerGetIn() {
    _isPlayerIn = true;
    if (eng::AudioSource* sound = idleSound.Get())
        sound->Play();
    if (WheelDrive* drive = _wheelDrive.Get())
        drive->DeactivateBrake();
    StartRoutine(ChangeSoundPitch());
}

void Vehicle::PlayerGetOut() {
    _isPlayerIn = false;
    if (eng::AudioSource* sound = idleSound.Get())
        sound->Stop();
    if (WheelDrive* drive = _wheelDrive.Get())
        drive->Brake();
}

float Vehicle::PitchAt(float speed) {
    return std::min(2.0f, 1 + 0.05f * speed);
}

eng::Routine Vehicle::ChangeSoundPitch() {
    while (_isPlayerIn && idleSound) {
        const eng::Rigidbody* body = _rigidbody.Get();
        idleSound->SetPitch(PitchAt(body ? body->velocity().magnitude() : 0));
        co_await eng::NextFrame();
    }
}

void Vehicle::OnGamePaused() {
    if (eng::AudioSource* sound = idleSound.Get())
        sound->Stop();
}

void Vehicle::OnGameResumed() {
    if (eng::AudioSource* sound = idleSound.Get(); sound && _isPlayerIn)
        sound->Play();
}

void Vehicle::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.collider)
        return;
    eng::GameObject& other = collision.collider->gameObject();
    if (EnemyBehaviour* soldier = other.GetComponentInParent<EnemyBehaviour>())
        soldier->OnVehicleCollision();
    else if (ZombieBehaviour* zombie = other.GetComponentInParent<ZombieBehaviour>())
        zombie->OnVehicleCollision();
}

}  // namespace Kelvane
