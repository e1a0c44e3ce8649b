/*
 * Plays the player's sounds through one shared audio source, looking a clip up by its path when it
 * has not been loaded yet.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

void PlayerSounds::Reflect(eng::reflect::RecordBuilder<PlayerSounds>& record) {
    record.Field<&PlayerSounds::AudioSource>("AudioSource")
        .Field<&PlayerSounds::JumpSound>("JumpSound")
        .Field<&PlayerSounds::LandSound>("LandSound")
        .Field<&PlayerSounds::ZoomInSound>("ZoomInSound")
        .Field<&PlayerSounds::ZoomOutSound>("ZoomOutSound")
        .Field<&PlayerSounds::ChangeWeaponSound>("ChangeWeaponSound")
        .Field<&PlayerSounds::HitSound>("HitSound");
}

void PlayerSounds::PlaySound(eng::AssetRef<eng::AudioClip>& clip) const {
    // The loaded clip is stored in the caller's own field, which is why the parameter is not
    // const: later plays skip the lookup. If the lookup yields nothing, the field stays empty and
    // the next call tries again.
    if (!clip && !clip.path.empty())
        clip.asset = eng::AudioClips::Get(clip.path);
    if (!clip) {
        eng::Log::Error("PlayerBehaviour: AudioClip is not settuped.");
        return;
    }
    eng::AudioSource* source = AudioSource.Get();
    if (!source)
        return;
    source->SetClip(clip.asset);
    source->Play();
}

}  // namespace Kelvane
