#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace eng {
class World;
}

namespace eng::detail {

/// The game controllers SDL opened for one world (a world service): opened when SDL reports a
/// device added, closed when it is removed or the world ends.
class SdlGamepads {
public:
    explicit SdlGamepads(World& world);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    /// Opens the controller at SDL device index `deviceIndex`; returns its instance id, the id its
    /// events carry, or nullopt (logged) when SDL cannot open it.
    std::optional<std::int64_t> Open(int deviceIndex);
    /// Closes the controller of that instance id; an id not open here is ignored.
    void Close(std::int64_t instanceId);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace eng::detail
