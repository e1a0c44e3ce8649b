/*
 * Finds a name by a linear, case-insensitive scan in which the first match wins.
 */
#include "engine/input/detail/ControlNames.h"

#include <algorithm>
#include <cctype>

namespace eng::detail {

std::optional<std::size_t> IndexOfName(std::span<const std::string_view> names, std::string_view name) {
    const auto same = [name](std::string_view candidate) {
        // Given both ends, std::equal also rejects different lengths, so a prefix never matches.
        // The unsigned char parameters keep std::tolower's argument in its valid range.
        return std::equal(
            candidate.begin(), candidate.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    const auto found = std::find_if(names.begin(), names.end(), same);
    if (found == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - names.begin());
}

}  // namespace eng::detail
