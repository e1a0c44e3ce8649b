#include "game/vehicles/VehicleHP.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/WheelDrive.h"

namespace Kelvane {

void VehicleHP::Reflect(eng::TypeBuilder<VehicleHP>& type) {
    type.Field<&VehicleHP::explosionSound>("explosionSound")
        .Field<&VehicleHP::explosionParticle>("explosionParticle")
        .Field<&VehicleHP::wreck>("wreck");
}

void VehicleHP::Explode() {
    if (_wasExplode)
        return;
    _wasExplode = true;
    if (WheelDrive* drive = GetComponent<WheelDrive>())
        drive->Brake();
    if (eng::ParticleSystem* particle = explosionParticle.Get())
        particle->Play();
    if (eng::AudioSource* sound = explosionSound.Get())
        sound->Play();
    if (eng::GameObject* burnt = wreck.Get())
        burnt->SetActive(true);
}

}  // namespace Kelvane
