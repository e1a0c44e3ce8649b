#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// Stable identity of a live engine object: a slot index plus the slot's generation, so a handle to a
/// destroyed object never resolves to whatever reuses its slot.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

/// Base of every engine object that can be referenced weakly (game objects and components).
/// Registers itself in the object table on construction and leaves it on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    /// Unique for the life of the process; never reused.
    std::uint64_t InstanceId() const { return (std::uint64_t(handle_.generation) << 32) | handle_.index; }

    /// Resolves a handle; null once the object is destroyed.
    static Object* Resolve(ObjectHandle handle);

    /// How many objects have been destroyed so far in the process. Whoever saw every handle it holds
    /// resolve while this read some value knows they all still resolve as long as it reads the same.
    static std::uint64_t DestroyedCount() { return destroyedCount_; }

private:
    // Inline, so that reading it costs one load and no call.
    inline static std::uint64_t destroyedCount_ = 0;

    ObjectHandle handle_;
};

}  // namespace eng
