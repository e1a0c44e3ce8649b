#pragma once

#include "engine/render/ParticleEmitter.h"

namespace eng {

/// The emitter settings behind each preset.
class ParticlePresets {
public:
    /// The preset's emitter; Custom gives the default emitter.
    static ParticleEmitter Get(ParticlePreset preset);
};

}  // namespace eng
