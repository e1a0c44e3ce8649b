#pragma once

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

/// Whether a car still works: one explosion brakes it for good and leaves a wreck that can no
/// longer be entered. The car stays where it is and a driver inside is not hurt.
class VehicleHP : public Zorvik::Core::Base {
public:
    /// Played at the explosion; may be empty.
    eng::Ref<eng::AudioSource> explosionSound;
    /// Played at the explosion; may be empty.
    eng::Ref<eng::ParticleSystem> explosionParticle;
    /// The burnt-out look, switched on at the explosion; may be empty.
    eng::Ref<eng::GameObject> wreck;

    bool WasExplode() const { return _wasExplode; }

    /// Blows the car up; a second call does nothing.
    void Explode();

    static void Reflect(eng::TypeBuilder<VehicleHP>& type);

private:
    bool _wasExplode = false;
};

}  // namespace Kelvane
