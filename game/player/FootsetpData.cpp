#include "game/player/FootsetpData.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

void TextureType::Reflect(eng::reflect::RecordBuilder<TextureType>& record) {
    record.Field<&TextureType::name>("name")
        .Field<&TextureType::textures>("textures")
        .Field<&TextureType::footstepSounds>("footstepSounds");
}

void FootsetpData::Reflect(eng::TypeBuilder<FootsetpData>& type) {
    type.Field<&FootsetpData::textureTypes>("textureTypes");
}

void FootsetpData::OnValidate() {
    for (TextureType& type : textureTypes) {
        for (eng::AssetRef<eng::AudioClip>& clip : type.footstepSounds) {
            if (!clip && !clip.path.empty())
                clip.asset = eng::AudioClips::Get(clip.path);
        }
    }
}

}  // namespace Kelvane
