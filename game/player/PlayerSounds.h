#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/AssetRef.h"

namespace eng::reflect {
template <class R>
class RecordBuilder;
}

namespace Kelvane {

/// The player's own sounds, played one at a time on the player's audio source. Clips are named by
/// the sound library's names ("jump", "land", ...) or sound files, and loaded on first use.
struct PlayerSounds {
    eng::Ref<eng::AudioSource> AudioSource;
    eng::AssetRef<eng::AudioClip> JumpSound;
    eng::AssetRef<eng::AudioClip> LandSound;
    eng::AssetRef<eng::AudioClip> ZoomInSound;
    eng::AssetRef<eng::AudioClip> ZoomOutSound;
    eng::AssetRef<eng::AudioClip> ChangeWeaponSound;
    eng::AssetRef<eng::AudioClip> HitSound;

    /// Makes `clip` the source's clip and plays it from the start, cutting off the sound before. A
    /// clip that names nothing logs "PlayerBehaviour: AudioClip is not settuped." and plays nothing;
    /// so does a player without an audio source, silently.
    void PlaySound(eng::AssetRef<eng::AudioClip>& clip) const;

    static void Reflect(eng::reflect::RecordBuilder<PlayerSounds>& record);
};

}  // namespace Kelvane
