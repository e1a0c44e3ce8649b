#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace eng::detail {

/// The position of `name` in `names`, ignoring case; nullopt when it is not there. The lookup of
/// keys and gamepad controls by their configuration names.
std::optional<std::size_t> IndexOfName(std::span<const std::string_view> names, std::string_view name);

}  // namespace eng::detail
