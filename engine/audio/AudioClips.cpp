/*
 * Forwards each lookup to the clip library of the world current at the call.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/detail/ClipLibrary.h"
#include "engine/core/world/World.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    return World::Current().Service<detail::ClipLibrary>().Get(name);
}

}  // namespace eng
