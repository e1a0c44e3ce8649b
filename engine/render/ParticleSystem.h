#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/RandomGenerator.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/render/ParticleEmitter.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Emits camera-facing particles from its transform, simulated in world space in scaled time.
/// A preset other than Custom replaces the emitter settings when the scene file sets the fields.
class ParticleSystem final : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;  // seconds
    };

    /// Starts a cycle (or resumes emitting); a system that is playing goes on as it is.
    void Play();
    /// Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    /// Starts a new cycle even while playing (a muzzle flash per shot); particles already out live on.
    void Restart() {
        Stop();
        Play();
    }
    /// From Play until Stop, or until a run that does not loop has passed its duration and its last
    /// particle has died.
    bool isPlaying() const { return playing_; }

    /// The main settings: length of a cycle in seconds and whether cycles repeat.
    float duration() const { return emitter_.duration; }
    void SetDuration(float seconds) { emitter_.duration = seconds > 0.01f ? seconds : 0.01f; }
    bool looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    const ParticleEmitter& emitter() const { return emitter_; }
    /// Clamps nonsense (negative times, sizes, counts) to the nearest sensible value.
    void SetEmitter(const ParticleEmitter& emitter);
    void ApplyPreset(ParticlePreset preset);
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances the simulation by `seconds`; Update calls it with the frame's scaled time.
    void Simulate(float seconds);

    static void Reflect(TypeBuilder<ParticleSystem>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;
    void Update() override;

private:
    void Emit(int count);

    ParticlePreset preset_ = ParticlePreset::Custom;
    ParticleEmitter emitter_;
    bool looping_ = true;
    bool playOnAwake_ = true;
    int seed_ = 1;

    bool playing_ = false;
    bool emitting_ = false;
    bool startedOnce_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;  // fractional particles owed to the rate
    RandomGenerator random_;
    std::vector<Particle> particles_;
};

}  // namespace eng
