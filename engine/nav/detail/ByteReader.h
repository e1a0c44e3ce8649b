#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace eng::detail {

/// Reads plain values from a byte range without ever reading past its end: a read that does not
/// fit fails and leaves the value untouched.
class ByteReader {
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (remaining() < sizeof value)
            return false;
        std::memcpy(&value, bytes_ + offset_, sizeof value);
        offset_ += sizeof value;
        return true;
    }
    /// The next `count` bytes, skipped over; null when fewer remain.
    const std::uint8_t* Take(std::size_t count) {
        if (remaining() < count)
            return nullptr;
        const std::uint8_t* at = bytes_ + offset_;
        offset_ += count;
        return at;
    }
    std::size_t remaining() const { return size_ - offset_; }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace eng::detail
