#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/content/ContentProblem.h"
#include "engine/input/InputConfig.h"

namespace eng::detail {

/// Reads the text of an input configuration file named `file`. On the first problem, stops and
/// returns nullopt with the problem in `problem`.
std::optional<InputConfig> ParseInputConfig(std::string_view text, const std::string& file,
                                            ContentProblem& problem);

}  // namespace eng::detail
