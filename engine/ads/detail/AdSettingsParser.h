#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdSimulationSettings.h"
#include "engine/core/content/ContentProblem.h"

namespace eng::detail {

/// Reads the text of an ad settings file; on the first problem fills `problem` (naming `file`) and
/// returns nothing. Keys left out keep their defaults.
std::optional<AdSimulationSettings> ParseAdSettings(std::string_view text, const std::string& file,
                                                    ContentProblem& problem);

}  // namespace eng::detail
