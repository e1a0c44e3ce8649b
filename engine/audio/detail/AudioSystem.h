#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/VolumeGroup.h"
#include "engine/audio/detail/SpatialMix.h"
#include "engine/audio/detail/VoiceMix.h"

namespace eng {
class AudioListener;
class AudioSource;
class World;
}  // namespace eng

namespace eng::detail {

class AudioDevice;

/// A world's audio: its enabled sources and listeners, the volume groups and, when the
/// application asked for one and it opened, the output device. In the Render phase (after
/// LateUpdate, when objects have moved) it advances every source's playback by the frame's
/// unscaled time, then mirrors the result into the device.
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    /// The most recently enabled listener is the one heard through.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    std::uint64_t NewVoiceId() { return nextVoiceId_++; }
    std::int64_t frame() const;
    bool hasDevice() const { return device_ != nullptr; }

    float Volume(VolumeGroup group) const { return volumes_[static_cast<std::size_t>(group)]; }
    void SetVolume(VolumeGroup group, float volume);
    /// The master volume times the group's own.
    float GroupGain(VolumeGroup group) const;
    /// The active listener's pose; the origin facing +Z when there is none.
    ListenerPose listenerPose() const;

private:
    void Mix();

    World& world_;
    std::uint64_t systemId_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<AudioDevice> device_;
    std::array<float, 3> volumes_{1, 1, 1};
    std::vector<VoiceMix> mixes_;
    std::uint64_t nextVoiceId_ = 1;
    bool reportedTwoListeners_ = false;
};

}  // namespace eng::detail
