/*
 * Turns a playback position into clip seconds and samples bone tracks there. The constructor
 * prepares the arc from each rotation key to the next, and sampling finds the surrounding keys by
 * binary search and blends them. The search relies on keys sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// The index of the last key at or before `time` and the fraction towards the next one.
template <class Key>
std::pair<std::size_t, float> Bracket(const std::vector<Key>& keys, float time) {
    // With keys at 0, 1 and 3 and a time of 2, the search stops at the third key, so the result is
    // index 1 and fraction (2 - 1) / 2 = 0.5. Times outside the keys hold the first or last one.
    // The list must not be empty.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin())
        return {0, 0.0f};
    const std::size_t index = static_cast<std::size_t>(after - keys.begin()) - 1;
    if (index + 1 >= keys.size())
        return {index, 0.0f};
    const float span = keys[index + 1].time - keys[index].time;
    return {index, span > 0 ? (time - keys[index].time) / span : 0.0f};
}

// Below this angle (radians) between keys the normalised linear blend equals the arc to float
// precision.
constexpr float kLinearAngle = 0.02f;

void PrepareArcs(std::vector<AnimationClip::RotationKey>& keys) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        AnimationClip::RotationKey& key = keys[i];
        Quaternion next = keys[i + 1].value;
        float cosine = Quaternion::Dot(key.value, next);
        // A quaternion and its negative are the same rotation. Flipping the next one when the dot
        // product is negative makes the blend take the shorter way round.
        if (cosine < 0) {
            cosine = -cosine;
            next = {-next.x, -next.y, -next.z, -next.w};
        }
        key.next = next;
        // Rounding can lift the cosine slightly above 1, where acos would return NaN.
        key.angle = std::acos(std::min(cosine, 1.0f));
        // Zero tells SampleRotation to keep the linear weights, and avoids dividing by a sine
        // close to 0.
        key.inverseSine = key.angle > kLinearAngle ? 1 / std::sin(key.angle) : 0;
    }
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      length_(length),
      loop_(loop),
      tracks_(std::move(tracks)),
      events_(std::move(events)) {
    for (Track& track : tracks_) PrepareArcs(track.rotations);
}

float AnimationClip::ClipTime(float normalizedTime) const {
    // Taking the floor also wraps negative times: in a looping 2-second clip 1.25 gives 0.5 and
    // -0.25 gives 1.5. Without looping they give 2 and 0.
    if (loop_)
        return (normalizedTime - std::floor(normalizedTime)) * length_;
    return std::clamp(normalizedTime, 0.0f, 1.0f) * length_;
}

Quaternion AnimationClip::SampleRotation(const Track& track, float time, Quaternion fallback) {
    if (track.rotations.empty())
        return fallback;
    const auto [index, fraction] = Bracket(track.rotations, time);
    if (fraction <= 0.0f)
        return track.rotations[index].value;
    const RotationKey& key = track.rotations[index];
    float from = 1 - fraction;
    float to = fraction;
    // For an angle of 1 radian and a fraction of 0.5, both weights become sin(0.5) / sin(1), about
    // 0.57.
    if (key.inverseSine > 0) {
        from = std::sin(from * key.angle) * key.inverseSine;
        to = std::sin(to * key.angle) * key.inverseSine;
    }
    const Quaternion a = key.value;
    const Quaternion b = key.next;
    return Quaternion(a.x * from + b.x * to, a.y * from + b.y * to, a.z * from + b.z * to,
                      a.w * from + b.w * to)
        .normalized();
}

Vector3 AnimationClip::SamplePosition(const Track& track, float time, Vector3 fallback) {
    if (track.positions.empty())
        return fallback;
    const auto [index, fraction] = Bracket(track.positions, time);
    // A fraction of 0 includes the last key, so returning here keeps index + 1 inside the list
    // below.
    if (fraction <= 0.0f)
        return track.positions[index].value;
    return Vector3::LerpUnclamped(track.positions[index].value, track.positions[index + 1].value, fraction);
}

}  // namespace eng
