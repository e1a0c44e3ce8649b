/*
 * Runs particles on the CPU: Play starts a cycle, Simulate ages, moves and removes particles and
 * then emits new ones, and Emit gives each its start position and velocity. Two flags carry the
 * state: `emitting_` means new particles are still due, while `playing_` also covers the time in
 * which the last ones of a finished run die out. Settings pass through SetEmitter, whose limits
 * Simulate relies on. RenderScene holds the system while it is enabled.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/RenderScene.h"

namespace eng {

void ParticleEmitter::Reflect(reflect::RecordBuilder<ParticleEmitter>& record) {
    record.Field<&ParticleEmitter::duration>("duration")
        .Field<&ParticleEmitter::lifetime>("lifetime")
        .Field<&ParticleEmitter::speed>("speed")
        .Field<&ParticleEmitter::startSize>("startSize")
        .Field<&ParticleEmitter::endSize>("endSize")
        .Field<&ParticleEmitter::startColor>("startColor")
        .Field<&ParticleEmitter::endColor>("endColor")
        .Field<&ParticleEmitter::gravity>("gravity")
        .Field<&ParticleEmitter::rate>("rate")
        .Field<&ParticleEmitter::burst>("burst")
        .Field<&ParticleEmitter::spread>("spread")
        .Field<&ParticleEmitter::maxParticles>("maxParticles")
        .Field<&ParticleEmitter::additive>("additive");
}

const EngineType<ParticleSystem, Behaviour> kParticleSystemType("ParticleSystem");

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    // The enum of a field, named for scene files.
    RegisterEnum<ParticlePreset>("ParticlePreset", {{"Custom", ParticlePreset::Custom},
                                                    {"MuzzleFlash", ParticlePreset::MuzzleFlash},
                                                    {"Blood", ParticlePreset::Blood},
                                                    {"Explosion", ParticlePreset::Explosion},
                                                    {"Dust", ParticlePreset::Dust},
                                                    {"WaterSplash", ParticlePreset::WaterSplash}});
    type.Field<&ParticleSystem::preset_>("preset")
        .Field<&ParticleSystem::emitter_>("emitter")
        .Field<&ParticleSystem::looping_>("looping")
        .Field<&ParticleSystem::playOnAwake_>("playOnAwake")
        .Field<&ParticleSystem::seed_>("seed")
        .Op<&ParticleSystem::Play>("Play");
}

// Only a system that is still emitting is left alone. One that has finished emitting but still has
// live particles starts a new cycle beside them.
void ParticleSystem::Play() {
    if (playing_ && emitting_)
        return;
    // Seeding happens once, so the first run repeats for a given seed while later restarts
    // continue the random sequence and look different.
    if (!startedOnce_)
        random_.InitState(static_cast<std::uint32_t>(seed_));
    startedOnce_ = true;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    Emit(emitter_.burst);
}

// Clears both flags, which is what lets Restart get past the early return in Play. Particles left
// alive keep moving, because Simulate does not look at `playing_` before advancing them.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear)
        particles_.clear();
}

void ParticleSystem::SetEmitter(const ParticleEmitter& emitter) {
    emitter_ = emitter;
    // The minimum must stay above zero: Simulate subtracts the duration in a loop, which would not
    // end with a duration of 0.
    emitter_.duration = std::max(emitter_.duration, 0.01f);
    emitter_.lifetime = std::max(emitter_.lifetime, 0.01f);
    emitter_.speed = std::max(emitter_.speed, 0.0f);
    emitter_.startSize = std::max(emitter_.startSize, 0.0f);
    emitter_.endSize = std::max(emitter_.endSize, 0.0f);
    emitter_.rate = std::max(emitter_.rate, 0.0f);
    emitter_.burst = std::max(emitter_.burst, 0);
    emitter_.spread = Mathf::Clamp(emitter_.spread, 0.0f, 180.0f);
    emitter_.maxParticles = Mathf::Clamp(emitter_.maxParticles, 1, 100000);
}

void ParticleSystem::ApplyPreset(ParticlePreset preset) {
    preset_ = preset;
    if (preset != ParticlePreset::Custom)
        SetEmitter(ParticlePresets::Get(preset));
}

// Existing particles are moved and removed before new ones are emitted, so dead ones free room
// under the cap and new ones stay at the origin until the next step.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes first, so this step's movement already includes this step's gravity.
        p.velocity.y -= emitter_.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Lifetime is read from the emitter, not stored per particle, so changing it also affects
    // particles already out.
    const float lifetime = emitter_.lifetime;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [lifetime](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
    if (emitting_) {
        cycleTime_ += seconds;
        // The fraction carries over between steps. At rate 10 and steps of 0.016 seconds each step
        // adds 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
        pending_ += emitter_.rate * seconds;
        const int owed = static_cast<int>(pending_);
        pending_ -= static_cast<float>(owed);
        Emit(owed);
        // A long step can finish several cycles: with duration 1 and cycle time 2.5, a looping
        // system emits two bursts and keeps 0.5.
        while (emitting_ && cycleTime_ >= emitter_.duration) {
            if (looping_) {
                cycleTime_ -= emitter_.duration;
                Emit(emitter_.burst);
            } else {
                emitting_ = false;
            }
        }
    }
    // A run that does not loop ends here, once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

// Particles beyond maxParticles are dropped, not owed to a later step.
void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // A spread of 180 gives -1, so z covers the whole sphere; a spread of 20 gives about 0.94, a
    // narrow cap around forward.
    const float cosSpread = std::cos(emitter_.spread * Mathf::Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < emitter_.maxParticles; ++i) {
        // A direction uniform over the cone's cap: cos(angle) uniform in [cos(spread), 1].
        const float z = random_.Range(cosSpread, 1.0f);
        const float around = random_.Range(0.0f, 2.0f * Mathf::PI);
        // Makes the direction unit length; the max keeps rounding from passing a negative number
        // to the square root.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vector3 local{r * std::cos(around), r * std::sin(around), z};
        // Speeds vary from 70 to 100 percent of the setting, so a burst does not travel as one
        // shell.
        const float speed = emitter_.speed * random_.Range(0.7f, 1.0f);
        // Position and velocity are stored in world space, so moving or turning the object later
        // does not carry along particles already out.
        particles_.push_back({origin, rotation * local * speed, 0});
    }
}

void ParticleSystem::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
    // Enabling again does not replay a system that has already been started, by this or by code.
    if (playOnAwake_ && !startedOnce_)
        Play();
}

void ParticleSystem::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

// Field values set through reflection skip SetEmitter, so they are clamped here. With a preset
// other than Custom they are overwritten by the preset's values.
void ParticleSystem::OnValidate() {
    if (preset_ != ParticlePreset::Custom)
        ApplyPreset(preset_);
    else
        SetEmitter(emitter_);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace eng
