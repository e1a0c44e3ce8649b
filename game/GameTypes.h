#pragma once

namespace Kelvane {

/// Registers the engine modules' types and every game component type, in definition order (the
/// auto-loader's order), and hooks the game's start-up into the engine. Idempotent.
void RegisterGameTypes();

}  // namespace Kelvane
