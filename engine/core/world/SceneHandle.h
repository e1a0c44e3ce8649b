#pragma once

#include <cstdint>

namespace eng {

/// Identifies a loaded scene. Handle 0 is "no scene"; the kept-across-loads scene has its own handle.
struct SceneHandle {
    std::uint32_t id = 0;
    bool operator==(const SceneHandle&) const = default;
    bool IsValid() const { return id != 0; }
};

}  // namespace eng
