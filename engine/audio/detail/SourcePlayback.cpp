/*
 * Keeps a source's voices in the order they started and moves them through their clips. At most
 * one voice is the main clip, because Play removes the old one before adding another; time relies
 * on that. Ended voices are erased, so an empty list means nothing is playing.
 */
#include "engine/audio/detail/SourcePlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng::detail {

void SourcePlayback::Play(std::shared_ptr<AudioClip> clip, bool loop, std::uint64_t id, std::int64_t frame) {
    StopMain();
    voices_.push_back({id, std::move(clip), 0, 1, loop, false, frame});
}

void SourcePlayback::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, std::uint64_t id,
                                 std::int64_t frame) {
    const auto oneShots =
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    // New voices go to the back, so the first one-shot found is the oldest. With 16 playing, a
    // 17th replaces it and the count stays 16.
    if (static_cast<std::size_t>(oneShots) >= kMaxOneShots)
        voices_.erase(std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; }));
    voices_.push_back({id, std::move(clip), 0, volumeScale, false, true, frame});
}

void SourcePlayback::StopMain() {
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
}

void SourcePlayback::SetLoop(bool loop) {
    for (Voice& v : voices_) {
        if (!v.oneShot)
            v.loop = loop;
    }
}

void SourcePlayback::Advance(double seconds, float pitch, std::int64_t frame) {
    const double step = seconds * pitch;
    std::erase_if(voices_, [&](Voice& v) {
        // A voice started this frame keeps its position, so it is first mixed from the clip's
        // beginning.
        if (v.startFrame >= frame)
            return false;
        const double length = v.clip->length();
        v.position += step;
        if (v.position < length)
            return false;
        // The length test also keeps a looping empty clip from reaching fmod with a zero divisor.
        if (!v.loop || length <= 0)
            return true;
        // Keeps the overshoot, even past several loops: 5.5 seconds into a 2-second clip becomes
        // 1.5.
        v.position = std::fmod(v.position, length);
        return false;
    });
}

float SourcePlayback::time() const {
    for (const Voice& v : voices_) {
        if (!v.oneShot)
            return static_cast<float>(v.position);
    }
    return 0;
}

}  // namespace eng::detail
