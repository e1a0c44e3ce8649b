#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/reflect/AssetRef.h"

namespace eng::reflect {
template <class R>
class RecordBuilder;
}

namespace Kelvane {

/// One kind of ground for the footsteps: the textures that show it and the step clips it sounds with.
struct TextureType {
    std::string name;  // a label for whoever edits the table
    /// Texture names (see the texture library): a mesh's main texture or a terrain layer's.
    std::vector<std::string> textures;
    std::vector<eng::AssetRef<eng::AudioClip>> footstepSounds;

    static void Reflect(eng::reflect::RecordBuilder<TextureType>& record);
};

}  // namespace Kelvane
