#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {
class AudioClip;
}

namespace eng::detail {

/// Reads RIFF/WAVE files of 16-bit integer PCM, mono or stereo (plain or extensible format
/// headers). Every size and field is checked against the bytes actually present.
class WavReader {
public:
    /// The clip, or null with `error` set to one line naming the first fault.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error);
    static std::shared_ptr<AudioClip> ReadFile(const std::string& path, std::string name, std::string& error);
};

}  // namespace eng::detail
