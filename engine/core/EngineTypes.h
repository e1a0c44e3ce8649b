#pragma once

namespace eng {

/// Registers the engine's own component types with the type registry. Runs once, on the
/// registry's first use; modules add their types here.
void RegisterEngineTypes();

}  // namespace eng
