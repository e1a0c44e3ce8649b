#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/SpatialMix.h"
#include "engine/audio/detail/VoiceMix.h"

namespace eng::detail {

/// The OpenAL output: a device, its context, a pool of sources and a buffer per clip played. It
/// keeps no playback state of its own; each frame it is told what to play.
class AudioDevice {
public:
    /// Opens the default output device; null, with `error` set to one line, when none opens.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void SetListener(const ListenerPose& pose);
    /// Makes the device play exactly `voices`: new ids start at their position, known ids take the
    /// new gain, pitch, place and loop flag, and ids no longer listed stop.
    void Mirror(const std::vector<VoiceMix>& voices);

private:
    struct Backend;
    explicit AudioDevice(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> backend_;
};

}  // namespace eng::detail
