#pragma once

#include "engine/core/math/Color.h"

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// How a particle system emits: for `duration` seconds a cycle starts with `burst` particles and
/// emits `rate` more per second; each leaves the system's position in a cone of `spread` degrees
/// around its transform's forward (180: every way) at `speed` world units per second, falls with
/// `gravity` (world units per second squared, negative rises), and over `lifetime` seconds grows
/// from `startSize` to `endSize` (world units across) and fades from `startColor` to `endColor`.
struct ParticleEmitter {
    float duration = 1;
    float lifetime = 1;
    float speed = 2;
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    float gravity = 0;
    float rate = 10;
    int burst = 0;
    float spread = 20;
    int maxParticles = 500;
    bool additive = false;  // adds light (fire, flashes) instead of covering (smoke, blood)

    static void Reflect(reflect::RecordBuilder<ParticleEmitter>& record);
};

/// Emitters tuned for common effects; Custom leaves the emitter as given.
enum class ParticlePreset { Custom, MuzzleFlash, Blood, Explosion, Dust, WaterSplash };

}  // namespace eng
