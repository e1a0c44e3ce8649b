#include "engine/core/math/RandomGenerator.h"

#include <cmath>

namespace eng {

namespace {

uint32_t RotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
    // SplitMix spreads nearby seeds over the whole state; xoshiro must not start from all zeros.
    uint64_t mix = seed;
    const uint64_t a = SplitMix64(mix);
    const uint64_t b = SplitMix64(mix);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
        state_[0] = 1;
    }
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint32_t span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
    // Lemire's multiply-and-reject: unbiased, and usually without a division.
    uint64_t product = uint64_t{NextUInt()} * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) {
            product = uint64_t{NextUInt()} * span;
        }
    }
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(product >> 32));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // This form hits both bounds exactly at t = 0 and 1 and cannot overflow on wide ranges.
    const float value = minInclusive * (1.0f - t) + maxInclusive * t;
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return value < low ? low : (value > high ? high : value);
}

float RandomGenerator::Value() {
    // Division (not a reciprocal multiply) keeps the top value exactly 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

Vector3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        const Vector3 p{SignedValue(), SignedValue(), SignedValue()};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    while (true) {
        const Vector2 p{SignedValue(), SignedValue()};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

// Directions and rotations come from normalising uniform points of the ball (sphere) or 4-ball
// (rotations): uniform, and free of sin/cos whose last bits vary between C libraries.
Vector3 RandomGenerator::OnUnitSphere() {
    while (true) {
        const Vector3 p{SignedValue(), SignedValue(), SignedValue()};
        const float sqrLength = p.sqrMagnitude();
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            return p / std::sqrt(sqrLength);
        }
    }
}

Quaternion RandomGenerator::RotationUniform() {
    while (true) {
        const Quaternion q{SignedValue(), SignedValue(), SignedValue(), SignedValue()};
        const float sqrLength = Quaternion::Dot(q, q);
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            const float length = std::sqrt(sqrLength);
            return {q.x / length, q.y / length, q.z / length, q.w / length};
        }
    }
}

}  // namespace eng
