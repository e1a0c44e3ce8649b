/*
 * Holds the table of tuned emitter values, one positional initializer per preset. The values
 * follow the declaration order of ParticleEmitter, so reordering its fields means reordering every
 * row here.
 */
#include "engine/render/ParticlePresets.h"

namespace eng {

ParticleEmitter ParticlePresets::Get(ParticlePreset preset) {
    ParticleEmitter e;
    switch (preset) {
        case ParticlePreset::Custom:
            break;
        case ParticlePreset::MuzzleFlash:
            // After the two colours come gravity 0, rate 0, burst 14, spread 18, at most 64
            // particles, and additive.
            e = {0.08f, 0.06f, 2.5f, 0.35f, 0.1f, {1, 0.85f, 0.45f, 1}, {1, 0.45f, 0.1f, 0}, 0,
                 0,     14,    18,   64,    true};
            break;
        case ParticlePreset::Blood:
            e = {0.3f, 0.55f, 3,  0.08f, 0.05f, {0.55f, 0.02f, 0.02f, 1}, {0.3f, 0, 0, 0.7f}, 9.81f,
                 0,    30,    35, 128,   false};
            break;
        case ParticlePreset::Explosion:
            // Negative gravity makes the particles rise, and a spread of 180 sends them every way.
            e = {1, 0.9f, 8,   1.2f, 3.2f, {1, 0.72f, 0.3f, 1}, {0.25f, 0.2f, 0.2f, 0}, -1,
                 0, 80,   180, 256,  true};
            break;
        case ParticlePreset::Dust:
            // A rate of 14 over a 2.5 second life keeps about 35 particles alive, well under the
            // cap of 128.
            e = {2,  2.5f, 0.7f, 0.5f, 1.6f, {0.72f, 0.64f, 0.5f, 0.45f}, {0.72f, 0.64f, 0.5f, 0}, -0.05f,
                 14, 0,    60,   128,  false};
            break;
        case ParticlePreset::WaterSplash:
            e = {0.4f, 0.9f, 5,  0.15f, 0.32f, {0.82f, 0.9f, 1, 0.9f}, {0.82f, 0.9f, 1, 0}, 9.81f,
                 0,    40,   25, 128,   false};
            break;
    }
    return e;
}

}  // namespace eng
