#include "game/vehicles/VehicleHP.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace Kelvane {

void VehicleHP::Reflect(eng::TypeBuilder<VehicleHP>& type) {
    type.Field<&VehicleHP::explosionSound>("explosionSound")
        .Field<&VehicleHP::explosionParticle>("explosionParticle");
}

void VehicleHP::Explode() {
    if (_wasExplode)
        return;
    _wasExplode = true;
    if (eng::ParticleSystem* effect = explosionParticle.Get())
        effect->Play();
    if (eng::AudioSource* sound = explosionSound.Get())
        sound->Play();
}

}  // namespace Kelvane
