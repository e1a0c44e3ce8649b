/*
 * Decodes 16-bit PCM WAV data into clips. ReadFile loads the whole file and passes it to Decode,
 * which walks the chunks, has ReadFormat check the format, and converts the samples once both
 * format and data are found. Each failure returns null with `error` worded to follow a phrase
 * naming the sound.
 */
#include "engine/audio/detail/WavReader.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::detail {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxFrequency = 384000;

// Reads little-endian: bytes 0x34 0x12 give 0x1234. These readers do no bounds checks, so callers
// must first make sure the bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The array type admits only four-character literals plus their terminator, which is not compared.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    }
    return true;
}

struct Format {
    std::uint16_t channels;
    std::uint32_t frequency;
};

/// Checks a "fmt " chunk's body; returns nothing with `error` set when it is not 16-bit PCM.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> body, std::string& error) {
    // The fields read below end at byte 16: tag, channels, sample rate, byte rate, block size and
    // bits.
    if (body.size() < 16) {
        error = "its format chunk is shorter than 16 bytes";
        return std::nullopt;
    }
    std::uint16_t tag = U16(body, 0);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (body.size() < 40) {
            error = "its extensible format chunk is shorter than 40 bytes";
            return std::nullopt;
        }
        // The GUID fills bytes 24 to 39, hence the 40-byte minimum above.
        tag = U16(body, 24);
    }
    const Format format{U16(body, 2), U32(body, 4)};
    const std::uint32_t byteRate = U32(body, 8);
    const std::uint16_t blockAlign = U16(body, 12);
    const std::uint16_t bits = U16(body, 14);
    if (tag != kFormatPcm) {
        error = "its samples are not integer PCM (format " + std::to_string(tag) + ")";
    } else if (bits != 16) {
        error = "its samples have " + std::to_string(bits) + " bits, not 16";
    } else if (format.channels != 1 && format.channels != 2) {
        error = "it has " + std::to_string(format.channels) + " channels, not 1 or 2";
    } else if (format.frequency == 0 || format.frequency > kMaxFrequency) {
        error = "its sample rate " + std::to_string(format.frequency) + " Hz is out of range";
    } else if (blockAlign != format.channels * 2u || byteRate != format.frequency * blockAlign) {
        // Stereo at 44100 Hz needs a block of 4 bytes and a byte rate of 176400. The earlier
        // limits on channels and rate keep that product well within 32 bits.
        error = "its block size or byte rate does not match its channels and sample rate";
    } else {
        return format;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error) {
    // The header is "RIFF", a 4-byte size and "WAVE". That size is not consulted; the walk below
    // is bounded by the bytes actually present.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "it is not a RIFF/WAVE file";
        return nullptr;
    }
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) {
            error = "it ends inside a chunk header";
            return nullptr;
        }
        // The size covers the body alone, so a 5-byte body moves `at` on by 8 + 5 + 1 = 14.
        const std::uint32_t size = U32(bytes, at + 4);
        // Subtracting from the remaining bytes, known to be at least 8, avoids the overflow that
        // adding a huge size to `at` could cause.
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        const auto body = bytes.subspan(at + 8, size);
        // Chunks with other tags are skipped. A second format chunk is an error, while a data
        // chunk after the first is ignored.
        if (Tag(bytes, at, "fmt ")) {
            if (format) {
                error = "it has two format chunks";
                return nullptr;
            }
            format = ReadFormat(body, error);
            if (!format)
                return nullptr;
        } else if (Tag(bytes, at, "data") && !haveData) {
            // Only a view into `bytes`; conversion waits until after the loop, so the data chunk
            // may come before the format chunk.
            data = body;
            haveData = true;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) {
        error = "it has no format chunk";
        return nullptr;
    }
    if (!haveData) {
        error = "it has no data chunk";
        return nullptr;
    }
    // A stereo frame takes 4 bytes, so 12 bytes make 3 frames and 10 are refused.
    const std::size_t frameBytes = format->channels * 2u;
    if (data.empty() || data.size() % frameBytes != 0) {
        error = "its data chunk does not hold a whole number of sample frames";
        return nullptr;
    }
    std::vector<std::int16_t> samples(data.size() / 2);
    // Assembling each sample through U16 gives the same result on any host byte order; 0xFFFF
    // becomes -1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data, 2 * i));
    return std::make_shared<AudioClip>(std::move(name), format->channels, static_cast<int>(format->frequency),
                                       std::move(samples));
}

std::shared_ptr<AudioClip> WavReader::ReadFile(const std::string& path, std::string name,
                                               std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return nullptr;
    }
    // Stream buffer iterators take the raw bytes, without skipping whitespace. The vector must
    // outlive the call to Decode, which sees it through a span and copies the samples out.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Decode(bytes, std::move(name), error);
}

}  // namespace eng::detail
