/*
 * Turns clip names into shared clips and caches them. The constructor stores the procedural clips
 * first, so their names win over sound files; Get sends other names through Load, which finds a
 * path under the sounds folder and has WavReader decode it.
 */
#include "engine/audio/detail/ClipLibrary.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/detail/WavReader.h"
#include "engine/audio/detail/synth/ProceduralClips.h"
#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"

namespace eng::detail {
namespace {

constexpr std::string_view kSoundFolder = "sounds/";
constexpr std::string_view kWav = ".wav";

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

/// The path under the content root a clip name reads from; empty for a name that would leave the
/// sounds folder.
std::string SoundPath(const std::string& name) {
    // A name ending in .wav is taken as a full path: "door" becomes "sounds/door.wav",
    // "sounds/door.wav" stays as it is, and "music/door.wav" is refused below for lying outside
    // the folder.
    const std::string path =
        EndsWith(name, kWav) ? name : std::string(kSoundFolder) + name + std::string(kWav);
    if (path.substr(0, kSoundFolder.size()) != kSoundFolder || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        return {};
    return path;
}

}  // namespace

// The silent clip has one channel of kRate / 10 value-initialised samples, all zero.
ClipLibrary::ClipLibrary(World&)
    : silence_(std::make_shared<AudioClip>("silence", 1, ProceduralClips::kRate,
                                           std::vector<std::int16_t>(ProceduralClips::kRate / 10))) {
    for (std::string_view name : AudioClips::kNames) clips_.emplace(name, ProceduralClips::Make(name));
}

std::shared_ptr<AudioClip> ClipLibrary::Get(std::string_view name) {
    const std::string key(name);
    if (auto found = clips_.find(key); found != clips_.end())
        return found->second;
    // Silence returned for a failed load is cached too, so a file that appears later under that
    // name is not picked up by this library.
    return clips_.emplace(key, Load(key)).first->second;
}

std::shared_ptr<AudioClip> ClipLibrary::Load(const std::string& name) {
    const std::string path = SoundPath(name);
    if (path.empty()) {
        Log::Error("audio: clip \"" + name + "\" is not a name under sounds/; playing silence instead");
        return silence_;
    }
    std::string error;
    if (auto clip = WavReader::ReadFile(Content::Root() + "/" + path, name, error))
        return clip;
    Log::Error("audio: clip \"" + name + "\" is neither a procedural clip nor a readable sound (" + path +
               ": " + error + "); playing silence instead");
    return silence_;
}

}  // namespace eng::detail
