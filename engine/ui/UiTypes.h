#pragma once

namespace eng {

/// Registers the interface module's component types (idempotent).
void RegisterUiTypes();

}  // namespace eng
