#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class MeshRenderer;
class Terrain;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane {

class FootsetpData;
struct TextureType;

/// Plays a step sound each time the character's animation marks a footstep (PlayFootstepSound),
/// chosen by the ground under the character: a mesh's main texture, or on a terrain the layer with
/// the largest share at the foot. At most one step sounds per 0.15 s of game time.
class FootstepSounds final : public eng::Behaviour {
public:
    /// The step ray starts this far above the object's origin and reaches this far down.
    static constexpr float kRayLift = 1;
    static constexpr float kRayLength = 1.3f;
    static constexpr float kLockOut = 0.15f;

    eng::LayerMask footstepLayers{1};
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<FootsetpData> footsetpData;
    /// False during the lock-out after a step.
    bool canPlaySound = true;

    /// The animation's footstep callback.
    void PlayFootstepSound();

    /// The terrain's layer shares at the alpha-map sample under the point (truncated into the map,
    /// clamped to its edges), one per layer in layer order.
    static std::vector<float> GetTextureMix(const eng::Terrain& terrain, const eng::Vector3& worldPos);
    /// The layer with the largest share there; ties go to the lower layer, no share at all to 0.
    static int GetTerrainTexture(const eng::Terrain& terrain, const eng::Vector3& worldPos);

    static void Reflect(eng::TypeBuilder<FootstepSounds>& type);

private:
    eng::Routine ElapseTime();
    void PlayMeshSound(const eng::MeshRenderer& meshRenderer);
    void PlayTerrainSound(const eng::Terrain& terrain, const eng::Vector3& hitPoint);
    /// Plays a clip of the first ground (in table order) that lists `texture`; the search ends at
    /// a ground without clips.
    void PlayFor(const std::string& texture, float randomPitchMin, float randomPitchMax);
    static void PlaySound(eng::AudioSource& audioS, const std::shared_ptr<eng::AudioClip>& clip,
                          bool randomizePitch, float randomPitchMin, float randomPitchMax);
};

}  // namespace Kelvane
