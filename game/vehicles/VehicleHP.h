#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

/// Whether a car has been blown up: one explosion ends its use for good.
class VehicleHP : public Zorvik::Core::Base {
public:
    /// Either may be empty.
    eng::Ref<eng::AudioSource> explosionSound;
    eng::Ref<eng::ParticleSystem> explosionParticle;

    bool WasExplode() const { return _wasExplode; }
    /// Marks the car exploded and plays its effect and sound; a second call does nothing.
    void Explode();

    static void Reflect(eng::TypeBuilder<VehicleHP>& type);

private:
    bool _wasExplode = false;
};

}  // namespace Kelvane
