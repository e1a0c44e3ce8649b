#include "game/player/FootstepSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "game/player/FootsetpData.h"

namespace Kelvane {

void FootstepSounds::Reflect(eng::TypeBuilder<FootstepSounds>& type) {
    type.Field<&FootstepSounds::footstepLayers>("footstepLayers")
        .Field<&FootstepSounds::audioSource>("audioSource")
        .Field<&FootstepSounds::footsetpData>("footsetpData")
        .Op<&FootstepSounds::PlayFootstepSound>("PlayFootstepSound");
}

void FootstepSounds::PlayFootstepSound() {
    if (!canPlaySound)
        return;
    StartRoutine(ElapseTime());
    const eng::Vector3 origin = transform().position() + transform().up() * kRayLift;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, eng::Vector3::down, &hit, kRayLength, footstepLayers))
        return;
    const eng::GameObject& ground = hit.collider->gameObject();
    if (const auto* mesh = ground.GetComponent<eng::MeshRenderer>())
        PlayMeshSound(*mesh);
    else if (const auto* terrain = ground.GetComponent<eng::Terrain>())
        PlayTerrainSound(*terrain, hit.point);
}

eng::Routine FootstepSounds::ElapseTime() {
    canPlaySound = false;
    float countdown = kLockOut - eng::Time::deltaTime();
    for (;;) {
        co_await eng::NextFrame();
        if (countdown < 0) {
            canPlaySound = true;
            co_return;
        }
        countdown -= eng::Time::deltaTime();
    }
}

void FootstepSounds::PlayMeshSound(const eng::MeshRenderer& meshRenderer) {
    PlayFor(meshRenderer.material().texture, 0.9f, 1.0f);
}

void FootstepSounds::PlayTerrainSound(const eng::Terrain& terrain, const eng::Vector3& hitPoint) {
    const auto layer = static_cast<std::size_t>(GetTerrainTexture(terrain, hitPoint));
    if (layer >= terrain.layers().size())
        return;
    PlayFor(terrain.layers()[layer].texture, 0.9f, 1.1f);
}

void FootstepSounds::PlayFor(const std::string& texture, float randomPitchMin, float randomPitchMax) {
    const FootsetpData* data = footsetpData.Get();
    if (!data)
        return;
    for (const TextureType& type : data->textureTypes) {
        if (type.footstepSounds.empty())
            return;
        if (std::find(type.textures.begin(), type.textures.end(), texture) == type.textures.end())
            continue;
        const int pick = eng::Random::Range(0, static_cast<int>(type.footstepSounds.size()));
        if (eng::AudioSource* source = audioSource.Get())
            PlaySound(*source, type.footstepSounds[static_cast<std::size_t>(pick)].asset, true,
                      randomPitchMin, randomPitchMax);
        return;
    }
}

void FootstepSounds::PlaySound(eng::AudioSource& audioS, const std::shared_ptr<eng::AudioClip>& clip,
                               bool randomizePitch, float randomPitchMin, float randomPitchMax) {
    audioS.SetClip(clip);
    if (randomizePitch)
        audioS.SetPitch(eng::Random::Range(randomPitchMin, randomPitchMax));
    audioS.Play();
}

std::vector<float> FootstepSounds::GetTextureMix(const eng::Terrain& terrain, const eng::Vector3& worldPos) {
    const std::size_t layers = terrain.layers().size();
    eng::Vector4 weights{1, 0, 0, 0};  // a terrain without data is all its first layer
    if (const eng::TerrainData* data = terrain.data().get()) {
        const eng::Vector3 origin = terrain.transform().position();
        const eng::Vector3 size = terrain.size();
        const int resolution = data->resolution();
        // Kept on the map, then truncated as the map is indexed: the far edge and points just outside
        // read the nearest sample instead of running off it.
        const auto cell = [resolution](float offset, float extent) {
            const float at = offset / extent * static_cast<float>(resolution);
            return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(resolution - 1)));
        };
        weights = data->weights(cell(worldPos.x - origin.x, size.x), cell(worldPos.z - origin.z, size.z));
    }
    const float all[] = {weights.x, weights.y, weights.z, weights.w};
    return {all, all + std::min<std::size_t>(layers, 4)};
}

int FootstepSounds::GetTerrainTexture(const eng::Terrain& terrain, const eng::Vector3& worldPos) {
    const std::vector<float> weights = GetTextureMix(terrain, worldPos);
    int best = 0;
    float bestWeight = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > bestWeight) {
            best = static_cast<int>(i);
            bestWeight = weights[i];
        }
    }
    return best;
}

}  // namespace Kelvane
