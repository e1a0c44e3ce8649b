#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::detail {

/// The 64-bit FNV-1a hash of a run of bytes fed in pieces: the nav mesh cache's key and checksum.
class Fnv1a {
public:
    void Add(const void* bytes, std::size_t count) {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace eng::detail
