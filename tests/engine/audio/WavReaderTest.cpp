/*
 * Checks the WAV decoder on files built byte by byte in memory. Wav() makes a valid file with its
 * fields at fixed offsets, and the rejection test damages one copy per case at those offsets.
 * Decode must then give no clip and put the matching reason into the error text.
 */
#include "engine/audio/detail/WavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV files require: 8000 is stored as 40 1F in hex. The bytes must
// already exist, as nothing is grown here.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Adds only the eight-byte chunk header. The caller appends the content, which must match the
// given size.
void Append(Bytes& b, const char* tag, std::uint32_t size) {
    b.insert(b.end(), tag, tag + 4);
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, size);
}

// Offsets in the file Wav() makes.
constexpr std::size_t kFormatTag = 20, kChannels = 22, kRate = 24, kByteRate = 28, kBlock = 32, kBits = 34;
// The RIFF header takes 12 bytes, the format chunk 24 and the "data" tag 4, so the size is at 40
// and the samples start at 44.
constexpr std::size_t kDataSize = 40;

/// A well-formed stereo 16-bit file at 8 kHz with an unknown chunk before the data and `frames`
/// sample frames.
Bytes Wav(std::uint32_t frames = 4) {
    Bytes b;
    // The size stays 0 until the whole file is built and its length is known.
    Append(b, "RIFF", 0);
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    Append(b, "fmt ", 16);
    b.resize(b.size() + 16);
    Put16(b, kFormatTag, 1);
    Put16(b, kChannels, 2);
    Put32(b, kRate, 8000);
    Put32(b, kByteRate, 8000 * 4);
    Put16(b, kBlock, 4);
    Put16(b, kBits, 16);
    Append(b, "data", frames * 4);
    for (std::uint32_t i = 0; i < frames * 2; ++i) {
        b.resize(b.size() + 2);
        // Even samples are the left channel and count up from 1000; odd ones are the right and
        // count down from -1001. The subtraction wraps in unsigned arithmetic, and its low 16 bits
        // are the two's complement value.
        Put16(b, b.size() - 2, static_cast<std::uint16_t>(i % 2 ? -1000 - i : 1000 + i));
    }
    Append(b, "LIST", 3);  // odd-sized, pad byte missing at the very end
    b.insert(b.end(), {'a', 'b', 'c'});
    // The RIFF size leaves out the tag and the size field itself: with 4 frames the file has 71
    // bytes and this holds 63.
    Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

TEST(WavReader, DecodesPcmAndSkipsUnknownChunks) {
    std::string error;
    const auto clip = eng::detail::WavReader::Decode(Wav(), "pcm", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->frames(), 4u);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
    EXPECT_EQ(clip->samples()[0], 1000);
    EXPECT_EQ(clip->samples()[1], -1001);
    EXPECT_EQ(clip->samples()[7], -1007);
}

TEST(WavReader, RejectsMalformedFilesWithTheReason) {
    const struct {
        const char* fault;
        std::function<void(Bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a RIFF/WAVE"},
        {"not WAVE", [](Bytes& b) { b[8] = 'A'; }, "not a RIFF/WAVE"},
        {"float samples", [](Bytes& b) { Put16(b, kFormatTag, 3); }, "not integer PCM"},
        {"8-bit samples", [](Bytes& b) { Put16(b, kBits, 8); }, "8 bits"},
        {"three channels", [](Bytes& b) { Put16(b, kChannels, 3); }, "3 channels"},
        {"no sample rate", [](Bytes& b) { Put32(b, kRate, 0); }, "sample rate"},
        {"wrong block size", [](Bytes& b) { Put16(b, kBlock, 2); }, "block size"},
        {"wrong byte rate", [](Bytes& b) { Put32(b, kByteRate, 1); }, "byte rate"},
        {"short format", [](Bytes& b) { Put32(b, 16, 12); }, "shorter than 16"},
        {"data past the end", [](Bytes& b) { Put32(b, kDataSize, 1u << 30); }, "past the end"},
        {"half a frame",
         [](Bytes& b) {
             // Six bytes are one and a half frames of 4 bytes. The file is cut to match, so the
             // data does not run past the end and the fraction of a frame is the only fault in
             // that chunk.
             Put32(b, kDataSize, 6);
             b.resize(kDataSize + 4 + 6);
         },
         "whole number"},
        {"no frames",
         [](Bytes& b) {
             Put32(b, kDataSize, 0);
             b.resize(kDataSize + 4);
         },
         "whole number"},
        {"cut in a header", [](Bytes& b) { b.resize(kDataSize); }, "inside a chunk header"},
        {"no data", [](Bytes& b) { b.resize(36); }, "no data chunk"},
        {"no format", [](Bytes& b) { b[12] = 'x'; }, "no format chunk"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid file, so damage does not carry over to the next.
        Bytes bytes = Wav();
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(eng::detail::WavReader::Decode(bytes, "bad", error)) << c.fault;
        // Checking the reason as well shows that the file was refused for the intended fault and
        // not for another one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.fault << ": " << error;
    }
}

}  // namespace
