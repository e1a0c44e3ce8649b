#pragma once

#include <vector>

#include "engine/core/reflect/EngineType.h"

namespace eng::reflect {

/// The types in registration order: by the number of their ancestors among the types, then by
/// name, which puts every base before its derived types whatever order the types came in. A base
/// outside the list is logged as an error (the type is registered without it).
std::vector<PendingEngineType> InRegistrationOrder(std::vector<PendingEngineType> types);

}  // namespace eng::reflect
