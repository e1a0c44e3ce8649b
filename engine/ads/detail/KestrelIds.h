#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::detail {

/// The publisher part of a Kestrel application id, or nothing when the id is malformed.
std::optional<std::string> KestrelAppPublisher(std::string_view appId);
/// The publisher part of a Kestrel ad-unit id, or nothing when the id is malformed.
std::optional<std::string> KestrelUnitPublisher(std::string_view unitId);
/// Whether the unit is one of the network's sample units.
bool IsKestrelSampleUnit(std::string_view unitId);

}  // namespace eng::detail
